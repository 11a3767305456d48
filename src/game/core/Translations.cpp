/*
 * Loads one language's key-to-text table from a packaged resource and answers lookups from it,
 * falling back to English and then to the key itself. load picks the file by the device's
 * language; text calls it first if that has not happened yet, then searches the main table before
 * the English one. load resets all state, the reported keys included.
 */
#include "game/core/Translations.h"

#include <algorithm>
#include <cctype>

#include "engine/device/Device.h"
#include "engine/device/Log.h"
#include "game/core/SystemLanguage.h"
#include "game/core/TranslationFile.h"

namespace dj {
namespace {

// The platform's line break, which "\n" in a text stands for.
constexpr std::string_view kLineBreak = "\n";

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

void fill(Translations::Table& table, std::string_view text) {
    // A key given twice keeps its later text.
    for (auto& entry : parseTranslations(text, kLineBreak))
        table.insert_or_assign(std::move(entry.key), std::move(entry.text));
}

}  // namespace

void Translations::load(const Device& device, Log& log) {
    *this = Translations{};
    // Set before any file is read, so a load that finds no file still counts and text does not
    // retry it on every lookup.
    loaded_ = true;
    code_ = lowered(std::string(translationCode(systemLanguageFromReport(device.systemLanguage()))));
    auto text = readTranslations(device, code_);
    if (!text) text = readTranslations(device, "en");
    if (!text) {
        log.error("File not found for Translations: Assets/Resources/Translations/" + code_ + ".txt");
        return;
    }
    fill(fields_, *text);
}

std::string Translations::text(const Device& device, Log& log, std::string_view key) {
    if (!loaded_) load(device, log);
    if (auto found = fields_.find(key); found != fields_.end()) return found->second;

    // Emplaced before reading, so a missing English file is tried only once. With code_ "en" it
    // stays empty, since load already tried that file, and a miss goes straight to the key.
    if (!english_) {
        english_.emplace();
        if (code_ != "en")
            if (auto text = readTranslations(device, "en")) fill(*english_, *text);
    }
    const auto english = english_->find(key);
    const bool fallsBack = english != english_->end();
    // The insertion succeeds only for a new key, so repeated lookups log once until the next load.
    if (reportedMissing_.emplace(key).second)
        log.error("no translation of \"" + std::string(key) + "\" for language " + code_ +
                  (fallsBack ? ", showing the English text" : ", showing the key"));
    return fallsBack ? english->second : std::string(key);
}

}  // namespace dj
