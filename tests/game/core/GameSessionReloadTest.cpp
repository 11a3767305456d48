// A session whose folder another copy wrote meanwhile (a browser tab coming
// to the front) reads it again, and its next save keeps what it found.
#include <gtest/gtest.h>

#include <fstream>

#include "game/core/GameSession.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/SaveFile.h"
#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

class GameSessionReloadTest : public EngineFixture {
  protected:
    GameSession session;
    std::string file(const char* name) const { return (dataDir / name).string(); }
};

TEST_F(GameSessionReloadTest, ReloadingTheFolderTakesTheOtherCopysProgressAndSettings) {
    session.load(world);
    ASSERT_TRUE(session.mayWrite());
    ASSERT_EQ(session.progress.topScore, 0);

    // The other copy's saves, as its files on disk.
    GameProgressData newer;
    newer.topScore = 131;
    newer.currentStars = 75;
    ASSERT_TRUE(nrbf::saveAtomically(file("GameProgress.dat"), nrbf::encodeProgress(newer)));
    std::ofstream(file("Settings.txt")) << "ghost=0\nleft_handed=1\n";

    session.reloadFolder(world);
    EXPECT_EQ(session.progress.topScore, 131);
    EXPECT_EQ(session.progress.currentStars, 75);
    EXPECT_FALSE(session.settings.ghost);
    EXPECT_TRUE(session.settings.leftHanded);

    session.progress.currentStars += 1;
    session.saveProgress(world);
    session.flushSaves(world);
    const auto bytes = nrbf::readFile(file("GameProgress.dat"));
    ASSERT_TRUE(bytes);
    const auto saved = nrbf::decodeProgress(bytes.value());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved.value().topScore, 131);
    EXPECT_EQ(saved.value().currentStars, 76);
}

}  // namespace
}  // namespace dj::testing
