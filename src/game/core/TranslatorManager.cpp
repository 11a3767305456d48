#include "game/core/TranslatorManager.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

#include "engine/device/Device.h"
#include "engine/scene/World.h"
#include "game/core/SystemLanguage.h"
#include "game/core/TranslationFile.h"

namespace dj {
namespace {

// The platform's line break, which "\n" in a text stands for.
constexpr std::string_view kLineBreak = "\n";

struct State {
    TranslatorManager::Table fields;
    bool loaded = false;
    std::string code;                                 // lower case, of the table in `fields`
    std::optional<TranslatorManager::Table> english;  // read at the first missing key
    std::set<std::string, std::less<>> reportedMissing;
};

State& state() {
    static State s;
    return s;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A packaged text resource; an extension-less path also finds the file with ".txt".
std::optional<std::string> readTranslations(const Device& device, const std::string& code) {
    const std::string path = "Translations/" + code;
    auto text = device.readResource(path);
    if (!text) text = device.readResource(path + ".txt");
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);  // a UTF-8 byte-order mark is no text
    return text;
}

// The code of `world`'s device language, upper case.
std::string languageCode(World* world) {
    const auto language =
        world ? systemLanguageFromReport(world->device().systemLanguage()) : SystemLanguage::Unknown;
    return std::string(translationCode(language));
}

void fill(TranslatorManager::Table& table, std::string_view text) {
    // A key given twice keeps its later text.
    for (auto& entry : parseTranslations(text, kLineBreak))
        table.insert_or_assign(std::move(entry.key), std::move(entry.text));
}

}  // namespace

const TranslatorManager::Table& TranslatorManager::Fields() {
    if (!state().loaded) LoadLanguage(World::current());
    return state().fields;
}

std::string TranslatorManager::GetLanguage() {
    return lowered(Get2LetterISOCodeFromSystemLanguage());
}

std::string TranslatorManager::Get2LetterISOCodeFromSystemLanguage() {
    return languageCode(World::current());
}

void TranslatorManager::LoadLanguage(World* world) {
    State& s = state();
    s.fields.clear();
    s.english.reset();
    if (!world) return;  // nothing to load from yet; the next use tries again
    s.loaded = true;
    s.code = lowered(languageCode(world));
    auto text = readTranslations(world->device(), s.code);
    if (!text) text = readTranslations(world->device(), "en");
    if (!text) {
        world->log().error("File not found for Translations: Assets/Resources/Translations/" + s.code +
                           ".txt");
        return;
    }
    fill(s.fields, *text);
}

std::string TranslatorManager::Text(World& world, std::string_view key) {
    State& s = state();
    if (!s.loaded) LoadLanguage(&world);
    if (auto found = s.fields.find(key); found != s.fields.end()) return found->second;

    if (!s.english) {
        s.english.emplace();
        if (s.code != "en")
            if (auto text = readTranslations(world.device(), "en")) fill(*s.english, *text);
    }
    const auto english = s.english->find(key);
    const bool fallsBack = english != s.english->end();
    if (s.reportedMissing.emplace(key).second)
        world.log().error("no translation of \"" + std::string(key) + "\" for language " + s.code +
                          (fallsBack ? ", showing the English text" : ", showing the key"));
    return fallsBack ? english->second : std::string(key);
}

void TranslatorManager::ResetForTests() {
    state() = State{};
}

}  // namespace dj
