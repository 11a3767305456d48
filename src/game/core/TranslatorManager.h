#pragma once

#include <string>
#include <string_view>

#include "game/core/Translations.h"

namespace dj {

class World;

// The ways into the translation table that the World was lent (the game's
// session lends its own, loaded before the scene is built). Text is given its
// World; the class-wide Fields, GetLanguage and Get2LetterISOCodeFromSystemLanguage
// use the current one.
class TranslatorManager {
  public:
    using Table = Translations::Table;

    TranslatorManager() = delete;

    // Key -> text, exactly as the file gives them. Empty when no file loads
    // or the World holds no table.
    static const Table& Fields();
    // The file's code in lower case, such as "de" or "sw".
    static std::string GetLanguage();
    // The code of the device's language, upper case ("DE", "SW", "CZ", "ZH").
    static std::string Get2LetterISOCodeFromSystemLanguage();

    // The text for `key`. A key the table lacks gives the English text, or
    // failing that the key itself, and one error line in `world`'s log per key.
    static std::string Text(World& world, std::string_view key);
};

}  // namespace dj
