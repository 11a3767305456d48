/*
 * Gives static access to the translation table a World was lent, loading it at first use. Fields
 * and Text both reach it through tableOf, so either may trigger the load; the two language calls
 * ask the device and leave the table alone. Without a table, Fields is empty and Text returns the
 * key; without a current World, the code is that of SystemLanguage::Unknown.
 */
#include "game/core/TranslatorManager.h"

#include <algorithm>
#include <cctype>

#include "engine/device/Device.h"
#include "engine/scene/World.h"
#include "game/core/SystemLanguage.h"

namespace dj {
namespace {

// The code of `world`'s device language, upper case.
std::string languageCode(World* world) {
    const auto language =
        world ? systemLanguageFromReport(world->device().systemLanguage()) : SystemLanguage::Unknown;
    return std::string(translationCode(language));
}

// The World's table, read at its first use.
Translations* tableOf(World& world) {
    Translations* table = world.lent<Translations>();
    if (table && !table->loaded()) table->load(world.device(), world.log());
    return table;
}

}  // namespace

const TranslatorManager::Table& TranslatorManager::Fields() {
    // Static, so the returned reference outlives the call when there is no World or table.
    static const Table kNone;
    World* world = World::current();
    Translations* table = world ? tableOf(*world) : nullptr;
    return table ? table->fields() : kNone;
}

std::string TranslatorManager::GetLanguage() {
    std::string code = Get2LetterISOCodeFromSystemLanguage();
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code;
}

std::string TranslatorManager::Get2LetterISOCodeFromSystemLanguage() {
    return languageCode(World::current());
}

std::string TranslatorManager::Text(World& world, std::string_view key) {
    if (Translations* table = tableOf(world)) return table->text(world.device(), world.log(), key);
    world.log().error("no translation table for \"" + std::string(key) + "\", showing the key");
    return std::string(key);
}

}  // namespace dj
