#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/core/DataManager.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/SaveFile.h"
#include "support/EngineFixture.h"

namespace dj::testing {

// Reads the live record from its start step, as the game's other components do.
struct ProgressReader : Component {
    int starsAtStart = -1;
    int frames = 0;
    void start() override { starsAtStart = DataManager::instance->progress.currentStars; }
    void update() override { ++frames; }
};

// Launches of the app over one data folder. Each launch is a new World whose
// scene holds a progress reader (ahead of the manager) and a manager.
class DataManagerTest : public EngineFixture {
  protected:
    using Bytes = std::vector<std::uint8_t>;

    // After a second launch the fixture's `world` names the ended app: use these.
    World& app() { return *worldOwner; }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app().frame(1.0 / 60.0);
    }
    DataManager& manager() { return *DataManager::instance; }

    // The first launch uses the fixture's World; later ones replace it.
    World& launch() {
        if (launched_) {
            worldOwner.reset();  // the app ends: every object of the old World goes
            session = std::make_unique<GameSession>();
            worldOwner = std::make_unique<World>();
            app().log().quiet = true;
            app().setDevice(&device);
            app().setAudio(&audio);
            app().makeCurrent();
        }
        launched_ = true;
        app().registerScene("GameScene", [this](World& w) {
            w.createObject("Reader").addComponent<ProgressReader>();
            w.createObject("DataManager").addComponent<DataManager>(*session);
        });
        app().loadSceneNow("GameScene");
        return app();
    }

    ProgressReader& reader() { return *app().find("Reader")->getComponent<ProgressReader>(); }

    std::string file(const std::string& name) const { return (dataDir / name).string(); }
    std::string progressPath() const { return file("GameProgress.dat"); }
    std::string versionPath() const { return file("DataVersion.dat"); }

    static void write(const std::string& path, std::span<const std::uint8_t> bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes read(const std::string& path) {
        auto bytes = nrbf::readFile(path);
        EXPECT_TRUE(bytes.ok()) << bytes.error();
        return bytes ? bytes.value() : Bytes{};
    }
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A record unlike the defaults in every field.
    static GameProgressData playedRecord() {
        GameProgressData p;
        p.saveTime = {637'000'000'000'000'000, nrbf::DateTimeKind::Local};
        p.currentStars = 7;
        p.topScore = 31;
        p.lastScore = 12;
        p.unlockedCharacters = {"Character_1", "Character_4", "Character_2"};
        p.currentCharacter = "Character_4";
        p.unlockedLevels = {"Level_1", "Level_3"};
        p.currentLevel = "Level_3";
        p.isSoundOn = false;
        p.isTutorialTapShown = false;
        p.rateMeCount = 3;
        return p;
    }

    // The app's session: a launch is a new one.
    std::unique_ptr<GameSession> session = std::make_unique<GameSession>();

  private:
    bool launched_ = false;
};

}  // namespace dj::testing
