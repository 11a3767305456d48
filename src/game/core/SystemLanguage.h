#pragma once

#include <optional>
#include <string_view>

namespace dj {

// The phone platform's system languages, which the translation files are
// chosen by.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

// The language a device reports: an ISO 639-1 code ("sv"), optionally with a
// region ("pt-BR", "de_AT"), one of the older Java codes ("iw", "in"), or a
// language's name as in the enumeration, in any case ("Swedish",
// "serbo-croatian"). Anything else is Unknown.
SystemLanguage systemLanguageFromReport(std::string_view reported);

// The upper-case two-letter code of a language's translation file, with the
// platform's own codes ("SW" for Swedish, "CZ" for Czech, "IW", "IN", "BY") and
// "ZH" for every Chinese. Unknown gives "EN".
std::string_view translationCode(SystemLanguage language);

// A language chosen by hand (the runner's --lang): a translation file's code
// as translationCode gives it, in any case ("sw" is Swedish, "cz" Czech), or
// anything systemLanguageFromReport takes. Nothing when it names no language.
std::optional<SystemLanguage> chosenLanguage(std::string_view choice);

// The language's name, lower case, as systemLanguageFromReport takes it
// ("swedish", "serbocroatian").
std::string_view languageName(SystemLanguage language);

}  // namespace dj
