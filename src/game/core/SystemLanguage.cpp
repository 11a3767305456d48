/*
 * Turns device locales, language names and hand-typed codes into SystemLanguage values, and those
 * values back into file codes and names. Two constant tables carry the data: kLanguages, indexed
 * by the enumeration's value or searched by name or code, and kIsoCodes, searched from the front.
 * A choice made by hand tries the file codes first and then takes the same path as a device
 * report. No state changes between calls, so they may come in any order.
 */
#include "game/core/SystemLanguage.h"

#include <array>
#include <cctype>
#include <string>

namespace dj {
namespace {

// Both views point at string literals, so the ones handed to callers stay valid for the whole run.
struct LanguageRow {
    SystemLanguage language;
    std::string_view name;  // letters only, lower case: how names are compared
    // Not unique: "ZH" stands in three rows and "EN" in two, so a search by code depends on the
    // row order.
    std::string_view code;
};

// In the order of the enumeration.
constexpr std::array<LanguageRow, 43> kLanguages{{
    {SystemLanguage::Afrikaans, "afrikaans", "AF"},
    {SystemLanguage::Arabic, "arabic", "AR"},
    {SystemLanguage::Basque, "basque", "EU"},
    {SystemLanguage::Belarusian, "belarusian", "BY"},
    {SystemLanguage::Bulgarian, "bulgarian", "BG"},
    {SystemLanguage::Catalan, "catalan", "CA"},
    {SystemLanguage::Chinese, "chinese", "ZH"},
    {SystemLanguage::Czech, "czech", "CZ"},
    {SystemLanguage::Danish, "danish", "DA"},
    {SystemLanguage::Dutch, "dutch", "NL"},
    {SystemLanguage::English, "english", "EN"},
    {SystemLanguage::Estonian, "estonian", "ET"},
    {SystemLanguage::Faroese, "faroese", "FO"},
    {SystemLanguage::Finnish, "finnish", "FI"},
    {SystemLanguage::French, "french", "FR"},
    {SystemLanguage::German, "german", "DE"},
    {SystemLanguage::Greek, "greek", "EL"},
    {SystemLanguage::Hebrew, "hebrew", "IW"},
    {SystemLanguage::Hungarian, "hungarian", "HU"},
    {SystemLanguage::Icelandic, "icelandic", "IS"},
    {SystemLanguage::Indonesian, "indonesian", "IN"},
    {SystemLanguage::Italian, "italian", "IT"},
    {SystemLanguage::Japanese, "japanese", "JA"},
    {SystemLanguage::Korean, "korean", "KO"},
    {SystemLanguage::Latvian, "latvian", "LV"},
    {SystemLanguage::Lithuanian, "lithuanian", "LT"},
    {SystemLanguage::Norwegian, "norwegian", "NO"},
    {SystemLanguage::Polish, "polish", "PL"},
    {SystemLanguage::Portuguese, "portuguese", "PT"},
    {SystemLanguage::Romanian, "romanian", "RO"},
    {SystemLanguage::Russian, "russian", "RU"},
    {SystemLanguage::SerboCroatian, "serbocroatian", "SH"},
    {SystemLanguage::Slovak, "slovak", "SK"},
    {SystemLanguage::Slovenian, "slovenian", "SL"},
    {SystemLanguage::Spanish, "spanish", "ES"},
    {SystemLanguage::Swedish, "swedish", "SW"},
    {SystemLanguage::Thai, "thai", "TH"},
    {SystemLanguage::Turkish, "turkish", "TR"},
    {SystemLanguage::Ukrainian, "ukrainian", "UK"},
    {SystemLanguage::Vietnamese, "vietnamese", "VI"},
    {SystemLanguage::ChineseSimplified, "chinesesimplified", "ZH"},
    {SystemLanguage::ChineseTraditional, "chinesetraditional", "ZH"},
    {SystemLanguage::Unknown, "unknown", "EN"},
}};

struct IsoRow {
    std::string_view iso;
    SystemLanguage language;
};

// Several codes may lead to one language, as "nb", "nn" and "no" do. They must be lower case,
// because the report is lowered before it is compared.
constexpr std::array<IsoRow, 47> kIsoCodes{{
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
}};  // "sw" is Swahili, which the platform does not list: Unknown, like every code not here

constexpr bool inEnumerationOrder() {
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (static_cast<std::size_t>(kLanguages[i].language) != i) return false;
    return true;
}
// rowOf uses the enumeration's value as an index, so a row out of place would give a language its
// neighbour's code; this stops the build instead. A new language needs its row at the same
// position and a larger array size.
static_assert(inEnumerationOrder());

// A value outside the enumeration, which a cast can make, gets the last row, Unknown; a negative
// one turns into a huge index and ends there too.
const LanguageRow& rowOf(SystemLanguage language) {
    const auto index = static_cast<std::size_t>(language);
    return index < kLanguages.size() ? kLanguages[index] : kLanguages.back();
}

// Drops all but letters, so "Serbo-Croatian" becomes "serbocroatian". The casts to unsigned char
// are needed because the character functions are undefined for negative values, which non-ASCII
// bytes can have.
std::string lettersLowered(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (std::isalpha(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

SystemLanguage systemLanguageFromReport(std::string_view reported) {
    // A locale such as "pt-BR" or "de_AT.UTF-8" names its language first.
    const std::string_view language = reported.substr(0, reported.find_first_of("-_.@"));
    const std::string lowered = lettersLowered(language);
    // Equal sizes mean nothing was dropped, so the part before the separator is all letters.
    // "pt-BR" gives "pt" and is looked up as a code; "serbo-croatian" gives "serbo", too long for
    // one, and goes on to the names. The shortest name, "thai", has four letters, so no name is
    // caught here. Empty text is, and ends as Unknown.
    if (lowered.size() == language.size() && lowered.size() <= 3) {
        for (const auto& row : kIsoCodes)
            if (row.iso == lowered) return row.language;
        return SystemLanguage::Unknown;
    }
    // Built from the whole report, not the part cut off above, so that "chinese-simplified" can
    // match its row.
    const std::string name = lettersLowered(reported);
    for (const auto& row : kLanguages)
        if (row.name == name) return row.language;
    return SystemLanguage::Unknown;
}

std::string_view translationCode(SystemLanguage language) {
    return rowOf(language).code;
}

std::optional<SystemLanguage> chosenLanguage(std::string_view choice) {
    // A file's code first: "sw" is the Swedish file, not Swahili.
    if (choice.size() == 2) {
        const std::string upper{static_cast<char>(std::toupper(static_cast<unsigned char>(choice[0]))),
                                static_cast<char>(std::toupper(static_cast<unsigned char>(choice[1])))};
        // The first match wins, so "zh" gives Chinese and not one of its two variants. "sv" is no
        // file code and falls through to the ISO lookup below.
        for (const auto& row : kLanguages)
            if (row.code == upper && row.language != SystemLanguage::Unknown) return row.language;
    }
    const SystemLanguage reported = systemLanguageFromReport(choice);
    // The word "unknown" matches a row of its own in the name search, so it ends here as no
    // choice, just like unrecognised text.
    if (reported == SystemLanguage::Unknown) return std::nullopt;
    return reported;
}

// Passing the result back to systemLanguageFromReport gives the same language, since the names are
// distinct and too long to be taken for codes.
std::string_view languageName(SystemLanguage language) {
    return rowOf(language).name;
}

}  // namespace dj
