// Today's climb: its dates, its seeds and the file of each day's best.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "game/core/GameSession.h"
#include "game/replay/DailyClimb.h"
#include "nrbf/DataFolder.h"
#include "nrbf/ProgressStore.h"
#include "support/EngineFixture.h"

namespace dj {
namespace {

// Checks the dates a daily climb accepts, the seed made from a date, and DailyBests, which keeps
// one best score per day in DailyBest.txt. The tests with files share the fixture's data folder:
// one DailyBests or an ended run writes there, and a fresh DailyBests loads the file to see what
// was really kept. Damaged files are moved aside under another name, so that a new file can take
// their place.
TEST(DailyClimb, TakesOnlyRealDays) {
    for (const char* good : {"2025-03-04", "2024-02-29", "2000-02-29", "1970-01-01", "9999-12-31"})
        EXPECT_TRUE(parseDailyDate(good)) << good;
    for (const char* bad :
         {"2023-02-29", "1900-02-29", "2025-13-01", "2025-00-10", "2025-04-31", "2025-1-01", "2025-01-1",
          "2025/01/01", "20250101", "2025-01-01x", "1969-12-31", "", "abcd-ef-gh"})
        EXPECT_FALSE(parseDailyDate(bad)) << bad;
    EXPECT_TRUE(parseDailyDate(localDate()));
}

TEST(DailyClimb, EachDayHasASeedOfItsOwn) {
    EXPECT_EQ(dailySeed("2025-03-04"), dailySeed("2025-03-04"));
    EXPECT_NE(dailySeed("2025-03-04"), dailySeed("2025-03-05"));
    EXPECT_NE(dailySeed("2025-03-04"), dailySeed("2024-03-04"));
}

class DailyBestsTest : public testing::EngineFixture {
  protected:
    nrbf::DataFolder folder{dataDir.string(), true};
};

TEST_F(DailyBestsTest, KeepsEachDaysBestAcrossLoads) {
    DailyBests bests(&folder);
    bests.load();
    EXPECT_EQ(bests.best("2025-03-04"), 0);
    // Only a higher score counts as a new best: 40 beats the 0 of a day without an entry, while a
    // second 40 and then 12 are turned down.
    EXPECT_TRUE(bests.offer("2025-03-04", 40));
    EXPECT_FALSE(bests.offer("2025-03-04", 40));
    EXPECT_FALSE(bests.offer("2025-03-04", 12));
    EXPECT_TRUE(bests.offer("2025-03-05", 7));
    // There is no separate save call, so a second object finds the scores only because offer has
    // already written them.
    DailyBests again(&folder);
    again.load();
    EXPECT_EQ(again.best("2025-03-04"), 40);
    EXPECT_EQ(again.best("2025-03-05"), 7);
}

TEST_F(DailyBestsTest, AFileThatCannotBeReadIsSetAside) {
    const auto path = dataDir / "DailyBest.txt";
    const std::vector<std::pair<const char*, const char*>> files = {
        {"2025-03-04 forty\n", "(line 1 "},
        {"2025-03-04 4\n2025-02-30 4\n", "(line 2 "},
        {"2025-03-04 -1\n", "(line 1 "},
        {"\x01\x02garbage", "(line 1 "},
    };
    for (const auto& [content, badLine] : files) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before load reads it.
        std::ofstream(path, std::ios::binary) << content;
        DailyBests bests(&folder);
        std::string note;
        bests.load(&note);
        EXPECT_TRUE(bests.days().empty()) << content;
        EXPECT_NE(note.find("set aside"), std::string::npos) << content;
        EXPECT_NE(note.find(badLine), std::string::npos) << note;
        EXPECT_FALSE(std::filesystem::exists(path)) << content;
        EXPECT_TRUE(bests.offer("2025-03-04", 3));
        std::filesystem::remove(path);
    }
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        setAside += entry.path().filename().string().starts_with("DailyBest.txt.unreadable");
    // Four files under four names: setting one aside must not overwrite an earlier one.
    EXPECT_EQ(setAside, 4);
}

// A daily run's end keeps the day's best in the session and its file, and the
// next run is a normal one; a copy of the game that does not hold the data
// folder writes no best.
TEST_F(DailyBestsTest, AnEndedDailyRunKeepsTheDaysBestByTheFoldersWriterOnly) {
    for (const bool otherCopyHoldsTheFolder : {false, true}) {
        // The first pass leaves a best of 17 in the file, which would break the 0 expected in the
        // second.
        std::filesystem::remove(dataDir / "DailyBest.txt");
        nrbf::ProgressStore other((dataDir / "GameProgress.dat").string());
        if (otherCopyHoldsTheFolder) {
            // The folder has to be claimed before session.load, so that the session finds it
            // already held.
            ASSERT_TRUE(other.claim());
        }
        GameSession session;
        session.daily.date = "2025-03-04";
        session.load(world);
        endDailyRun(world, 17);
        EXPECT_FALSE(session.daily.active()) << "the next run is a normal one";
        DailyBests kept(&folder);
        kept.load();
        EXPECT_EQ(kept.best("2025-03-04"), otherCopyHoldsTheFolder ? 0 : 17);
    }
}

}  // namespace
}  // namespace dj
