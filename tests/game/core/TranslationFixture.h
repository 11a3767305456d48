#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "game/core/TranslatorManager.h"
#include "support/EngineFixture.h"

namespace dj::testing {

// A device whose packaged resources are a folder of the test's own
// translation files, and a translation table, lent to the world, that starts
// unloaded.
class TranslationFixture : public EngineFixture {
  protected:
    TranslationFixture() {
        assets = dataDir / "assets";
        std::filesystem::create_directories(assets / "Translations");
        device.setAssetsPath(assets.string());
        world.lend(&table);
    }

    // Writes assets/Translations/<name> ("de.txt", or "de" without extension).
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(assets / "Translations" / name, std::ios::binary) << text;
    }
    void useLanguage(const std::string& reported) {
        device.setLanguage(reported);
        table = {};
    }
    int errorLines() const { return world.log().count(LogLevel::Error); }

    std::filesystem::path assets;
    // The world's table, unloaded until its first use.
    Translations table;
};

}  // namespace dj::testing
