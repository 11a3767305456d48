/*
 * Starts DataManager over save folders that are damaged, unwritable or held by another copy, and
 * checks that the game keeps a usable record in memory. A test prepares the folder first, since
 * launch() is where the files are read, then compares the manager's record, the log and the bytes
 * on disk. Calling launch() a second time in one test plays a restart over the files the first run
 * left.
 */
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "nrbf/ProgressStore.h"

namespace dj::testing {
namespace {

// Bytes found in a save file where the manager expects its own stream.
struct FileCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

// The name becomes part of the test's own name, where googletest takes no spaces or punctuation
// beyond underscores, and it must be unique within its suite.
std::string caseName(const ::testing::TestParamInfo<FileCase>& test) {
    return test.param.name;
}

// Keeps a valid beginning and ends too early, so a decoder gets past the first bytes before it has
// to fail. The division rounds down: 11 bytes leave 5.
std::vector<std::uint8_t> firstHalfOf(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)};
}

class UnreadableProgressTest : public DataManagerTest, public ::testing::WithParamInterface<FileCase> {};

// Whatever sits in the progress file, the app starts from the defaults, keeps
// the player's bytes under another name and saves over a clean slot.
TEST_P(UnreadableProgressTest, DefaultsStandAndTheFileIsSetAside) {
    const auto& original = GetParam().bytes;
    write(progressPath(), original);
    launch();
    ASSERT_TRUE(DataManager::instance);
    EXPECT_EQ(manager().progress, GameProgressData{});
    EXPECT_TRUE(app().log().contains("progress file", LogLevel::Error));
    EXPECT_TRUE(manager().sceneObject().survivesSceneLoad());
    step(3);
    EXPECT_EQ(reader().frames, 3);  // the app runs on

    std::vector<std::string> setAside;
    // The end of the name is not fixed here, so the file is found by its prefix; the count of one
    // also catches a second copy being set aside.
    for (const auto& name : folderEntries())
        if (name.starts_with("GameProgress.dat.unreadable-")) setAside.push_back(name);
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(read(file(setAside[0])), original);

    manager().progress.currentStars = 45;
    manager().SaveGameProgress();
    auto saved = nrbf::decodeProgress(read(progressPath()));
    ASSERT_TRUE(saved.ok()) << saved.error();
    // The whole record is compared, not just the stars, so whatever the save itself changes in
    // memory must have reached the file as well.
    EXPECT_EQ(saved.value(), manager().progress);
    EXPECT_EQ(read(file(setAside[0])), original);
}

// DataVersion is a well-formed stream of the wrong record: it parses, so it has to be turned down
// for its type. The others fail as foreign text, as no bytes at all and as a stream that breaks
// off.
INSTANTIATE_TEST_SUITE_P(
    Contents, UnreadableProgressTest,
    ::testing::Values(FileCase{"DataVersion", nrbf::encodeDataVersion(DataVersion{1, 0})},
                      FileCase{"Garbage", {'{', '"', 's', 't', 'a', 'r', 's', '"', ':', '9', '}'}},
                      FileCase{"Empty", {}},
                      FileCase{"Truncated", firstHalfOf(nrbf::encodeProgress(GameProgressData{}))}),
    caseName);

class UnreadableVersionTest : public DataManagerTest, public ::testing::WithParamInterface<FileCase> {};

// The progress file is valid here, so the version file is the single fault, and it must not cost
// the player the record beside it.
TEST_P(UnreadableVersionTest, IsRewrittenAndTheProgressStillLoads) {
    write(versionPath(), GetParam().bytes);
    write(progressPath(), nrbf::encodeProgress(playedRecord()));
    launch();
    EXPECT_EQ(manager().progress, playedRecord());
    EXPECT_TRUE(app().log().contains("data-version file", LogLevel::Error));
    auto version = nrbf::decodeDataVersion(read(versionPath()));
    ASSERT_TRUE(version.ok()) << version.error();
    EXPECT_EQ(version.value(), (DataVersion{1, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Contents, UnreadableVersionTest,
    ::testing::Values(FileCase{"Garbage", {0xff, 0x00, 0x13}},
                      FileCase{"ProgressRecord", nrbf::encodeProgress(GameProgressData{})},
                      FileCase{"Truncated", firstHalfOf(nrbf::encodeDataVersion(DataVersion{1, 0}))}),
    caseName);

TEST_F(DataManagerTest, UnwritableFolderIsLoggedAndTheRecordLivesOn) {
    // A folder cannot be made beneath a regular file, whatever the user's rights. Taking away
    // write permission would not stop a test run as root.
    const std::string blocker = file("file.txt");
    write(blocker, std::vector<std::uint8_t>{'x'});
    device.setDataPath(blocker + "/sub");
    launch();
    ASSERT_TRUE(DataManager::instance);
    EXPECT_TRUE(app().log().contains("cannot write the data-version file", LogLevel::Error));
    EXPECT_EQ(manager().progress, GameProgressData{});

    // Cleared so that the next check can be met only by a line from the save, not by one from the
    // launch.
    app().log().clear();
    manager().progress.topScore = 17;
    manager().SaveGameProgress();
    EXPECT_TRUE(app().log().contains("progress not saved", LogLevel::Error));
    EXPECT_EQ(manager().progress.topScore, 17);
    EXPECT_EQ(manager().progress.saveTime.kind, nrbf::DateTimeKind::Local);

    // The score of 17 never reached the disk, so after the reload it can come only from the
    // manager's memory; reading the folder again would bring back the defaults.
    app().reloadScene(0);
    step(2);
    EXPECT_EQ(manager().progress.topScore, 17);
    EXPECT_EQ(reader().starsAtStart, 40);
    EXPECT_EQ(read(blocker), std::vector<std::uint8_t>{'x'});
}

// Damage from outside costs at most the saves since the copy was synced: here
// none, since the copy is the last save.
TEST_F(DataManagerTest, DamagedProgressFileFallsBackOnTheCopyBesideIt) {
    launch();
    manager().progress = playedRecord();
    manager().SaveGameProgress();
    // Brings the copy up to this save before the file is damaged; without it the copy could lag
    // behind and the comparison below would not hold.
    manager().FlushSaves();
    // Taken after the save, which may itself change the record, for instance its save time.
    const GameProgressData saved = manager().progress;
    const Bytes whole = read(progressPath());
    const Bytes cut(whole.begin(), whole.begin() + 50);
    write(progressPath(), cut);

    launch();
    EXPECT_EQ(manager().progress, saved);
    EXPECT_TRUE(app().log().contains("progress file unreadable", LogLevel::Error));
    EXPECT_TRUE(app().log().contains("progress loaded from the previous copy", LogLevel::Info));
    std::vector<std::string> setAside;
    for (const auto& name : folderEntries())
        if (name.starts_with("GameProgress.dat.unreadable-")) setAside.push_back(name);
    ASSERT_EQ(setAside.size(), 1u);
    // What is set aside is the damaged file as it was found, not the copy that replaced it.
    EXPECT_EQ(read(file(setAside[0])), cut);
}

// Another copy of the game holds the folder: this one plays on from the
// record it read, says once that it cannot save, and writes nothing.
TEST_F(DataManagerTest, SecondCopyOfTheGameSaysItCannotSaveAndWritesNothing) {
    write(progressPath(), nrbf::encodeProgress(playedRecord()));
    nrbf::ProgressStore other(progressPath());
    ASSERT_TRUE(other.claim());
    // Listed after the claim, so that anything the claim itself leaves in the folder is not blamed
    // on the launch. The other store stays in scope, and so keeps its hold, until the test ends.
    const auto before = folderEntries();

    launch();
    EXPECT_EQ(manager().progress, playedRecord());
    EXPECT_TRUE(app().log().contains("another copy of the game is using the save folder", LogLevel::Error));
    manager().progress.currentStars += 5;
    manager().SaveGameProgress();
    manager().SaveGameProgress();
    int refusals = 0;
    // Adds 1 for a matching line and 0 otherwise: two refused saves must leave a single line, or a
    // long game would fill the log.
    for (const auto& line : app().log().lines()) refusals += line.text.starts_with("progress not saved");
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(folderEntries(), before);  // no data-version file either
    // Still the planted bytes, without the 5 stars added in memory.
    EXPECT_EQ(read(progressPath()), nrbf::encodeProgress(playedRecord()));
}

}  // namespace
}  // namespace dj::testing
