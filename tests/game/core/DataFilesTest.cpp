// Every file of the data folder besides the progress record, as the session
// and the reminders' service read and write them: what cannot be read is kept
// aside with one log line and never replaced in place, a second copy of the
// game writes nothing, and stray temporaries of every file go at start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/device/Log.h"
#include "engine/services/LocalNotificationService.h"
#include "game/core/GameSession.h"
#include "game/replay/BestRun.h"
#include "nrbf/ProgressStore.h"
#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kFiles = {"Settings.txt", "DailyBest.txt", "BestRun.dat", "Notifications.txt"};

class DataFilesTest : public EngineFixture {
  protected:
    // The session loaded over the folder, and the reminders' service after it.
    void start() {
        session.claim(dataDir.string(), world.log());
        notifications.setFolder(&session.files());
        notifications.load();
        if (!notifications.lastError().empty()) world.log().error(notifications.lastError());
        session.load(world);
    }
    std::vector<std::string> namesLike(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dataDir))
            if (entry.path().filename().string().starts_with(prefix))
                found.push_back(entry.path().filename());
        return found;
    }
    int errorsNaming(const std::string& name) const {
        int n = 0;
        for (const auto& line : world.log().lines())
            n += line.level == LogLevel::Error && line.text.find(name) != std::string::npos;
        return n;
    }

    GameSession session;
    LocalNotificationService notifications{device};
};

struct Hostile {
    const char* name;
    void (*make)(const fs::path& file);
};

const Hostile kHostile[] = {
    {"OverItsLimit", [](const fs::path& f) { std::ofstream(f) << std::string((1 << 20) + 1, '#'); }},
    {"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
    {"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
    {"DanglingLink", [](const fs::path& f) { fs::create_symlink(f.string() + ".nowhere", f); }},
    {"Folder", [](const fs::path& f) { fs::create_directory(f); }},
    {"Garbage", [](const fs::path& f) { std::ofstream(f) << "\x01\x02 not this file\n"; }},
};

class HostileFile : public DataFilesTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileFile, IsKeptAsideWithOneLineAndTheGamePlaysOn) {
    for (const std::string& name : kFiles) GetParam().make(dataDir / name);
    start();
    for (const std::string& name : kFiles) {
        EXPECT_EQ(namesLike(name + ".unreadable-").size(), 1u) << name;
        EXPECT_EQ(errorsNaming(name), 1) << name;
        // A later write makes a new file, and the one kept aside stays as it was.
        EXPECT_FALSE(fs::is_symlink(dataDir / name) && !fs::exists(dataDir / name)) << name;
    }
    session.saveSettings(world);
    EXPECT_TRUE(fs::is_regular_file(dataDir / "Settings.txt"));
    EXPECT_EQ(session.settings, PlayerSettings{});
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFile, ::testing::ValuesIn(kHostile),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DataFilesTest, AUserLinkIsKeptAsideAsALink) {
    fs::create_symlink("/dev/zero", dataDir / "DailyBest.txt");
    start();
    const auto aside = namesLike("DailyBest.txt.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(fs::is_symlink(dataDir / aside[0]));
    EXPECT_EQ(fs::read_symlink(dataDir / aside[0]), "/dev/zero");
}

TEST_F(DataFilesTest, StrayTemporariesOfEveryFileGoAtStart) {
    for (const std::string& name : kFiles) std::ofstream(dataDir / (name + ".4242.tmp")) << "cut";
    std::ofstream(dataDir / "DataVersion.dat.4242.tmp") << "cut";
    start();
    for (const auto& entry : fs::directory_iterator(dataDir))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
}

// The copy of the game that does not hold the folder reads what is there,
// writes, moves and removes nothing, and says so once.
TEST_F(DataFilesTest, TheSecondCopyWritesNothing) {
    std::ofstream(dataDir / "Settings.txt") << "ghost=maybe\n";
    std::ofstream(dataDir / "DailyBest.txt") << "2025-03-04 12\n";
    std::ofstream(dataDir / "Settings.txt.77.tmp") << "cut";
    nrbf::ProgressStore first((dataDir / "GameProgress.dat").string());
    ASSERT_TRUE(first.claim());
    const auto before = namesLike("");
    start();
    EXPECT_FALSE(session.mayWrite());
    EXPECT_EQ(session.dailyBests.best("2025-03-04"), 12);
    session.settings.leftHanded = true;
    session.saveSettings(world);
    session.dailyBests.offer("2025-03-04", 99);
    NotificationChannel channel;
    channel.id = "c";
    notifications.registerChannel(channel);
    EXPECT_TRUE(session.files().write(kBestRunFile, encodeRecording(Recording{})));
    EXPECT_EQ(namesLike(""), before);
    EXPECT_TRUE(world.log().contains("nor will it keep its settings", LogLevel::Error));
    EXPECT_TRUE(notifications.lastError().empty()) << notifications.lastError();
}

}  // namespace
}  // namespace dj::testing
