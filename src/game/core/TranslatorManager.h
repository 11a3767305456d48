#pragma once

#include <map>
#include <string>
#include <string_view>

namespace dj {

// The translation table of the device's language, loaded once from the
// resource "Translations/<code>" (English when that file is missing) at the
// first use, through World::current()'s device and log.
class TranslatorManager {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;

    TranslatorManager() = delete;

    // Key -> text, exactly as the file gives them. Empty when no file loads.
    static const Table& Fields();
    // The file's code in lower case, such as "de" or "sw".
    static std::string GetLanguage();
    // The code of the device's language, upper case ("DE", "SW", "CZ", "ZH").
    static std::string Get2LetterISOCodeFromSystemLanguage();

    // The text for `key`. A key the file lacks gives the English text, or
    // failing that the key itself, and one error line in the log per key.
    static std::string Text(std::string_view key);

    // Forgets the table, so that the next use loads it again (tests change
    // the device's language between cases).
    static void ResetForTests();

  private:
    static void LoadLanguage();
};

}  // namespace dj
