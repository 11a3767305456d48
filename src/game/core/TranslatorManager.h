#pragma once

#include <map>
#include <string>
#include <string_view>

namespace dj {

class World;

// The translation table of the device's language, loaded once from the
// resource "Translations/<code>" (English when that file is missing) at the
// first use, through the device and log of a World. Text is given its World;
// the class-wide Fields, GetLanguage and Get2LetterISOCodeFromSystemLanguage
// use the current one.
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
    // failing that the key itself, and one error line in `world`'s log per key.
    static std::string Text(World& world, std::string_view key);

    // Forgets the table, so that the next use loads it again (tests change
    // the device's language between cases).
    static void ResetForTests();

  private:
    static void LoadLanguage(World* world);
};

}  // namespace dj
