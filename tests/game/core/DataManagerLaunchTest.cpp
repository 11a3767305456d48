/*
 * Runs whole launches of the app over one data folder and compares the manager's record in memory
 * with the files on disk. A test calls launch() to load the scene, changes or saves the record
 * through the manager, then looks at the folder, at the log, or at what a second launch reads
 * back. The scene's reader copies the star count only in its start step, so a test has to call
 * step() before it asks for that number. Calling launch() again destroys the first World, which is
 * how a test ends the app, while reloadScene() keeps the World and its surviving objects.
 */
#include <algorithm>
#include <cstring>

#include "DataManagerFixture.h"

namespace dj::testing {
namespace {

TEST_F(DataManagerTest, FirstLaunchStartsFromDefaultsAndWritesOnlyTheDataVersion) {
    EXPECT_FALSE(DataManager::instance);  // the previous app's manager went with its World
    launch();
    ASSERT_TRUE(DataManager::instance);
    const GameProgressData& p = manager().progress;
    EXPECT_EQ(p.saveTime, (nrbf::DateTime{0, nrbf::DateTimeKind::Unspecified}));
    EXPECT_EQ(p.currentStars, 40);
    EXPECT_EQ(p.topScore, 0);
    EXPECT_EQ(p.lastScore, 0);
    EXPECT_EQ(p.unlockedCharacters, std::vector<nrbf::NullableString>{"Character_1"});
    EXPECT_EQ(p.currentCharacter, "Character_1");
    EXPECT_EQ(p.unlockedLevels, std::vector<nrbf::NullableString>{"Level_1"});
    EXPECT_EQ(p.currentLevel, "Level_1");
    EXPECT_TRUE(p.isSoundOn);
    EXPECT_TRUE(p.isTutorialTapShown);
    EXPECT_EQ(p.rateMeCount, 0);
    EXPECT_EQ(manager().session().dataVersion, (DataVersion{1, 0}));
    EXPECT_TRUE(manager().sceneObject().survivesSceneLoad());

    auto version = nrbf::decodeDataVersion(read(versionPath()));
    ASSERT_TRUE(version.ok()) << version.error();
    EXPECT_EQ(version.value(), (DataVersion{1, 0}));

    // The reader's count begins at -1, so 40 also proves that its start step ran within these
    // frames.
    step(3);
    EXPECT_EQ(reader().starsAtStart, 40);  // the record was filled before any start step
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"DataVersion.dat"});
    // Until here the progress file must not exist: launching and running frames alone save
    // nothing. The flush comes before the listing because the backup is expected there too.
    manager().SaveGameProgress();
    manager().FlushSaves();
    EXPECT_EQ(folderEntries(),
              (std::vector<std::string>{"DataVersion.dat", "GameProgress.dat", "GameProgress.dat.bak"}));
    EXPECT_EQ(app().log().count(LogLevel::Error), 0);
}

TEST_F(DataManagerTest, NextLaunchReadsBackExactlyTheLastSave) {
    launch();
    manager().progress.currentStars = 99;
    manager().SaveGameProgress();
    // The record is copied after the save, not before, because saving stamps saveTime. The copy
    // therefore holds the stamp that reached the disk instead of the fixed one in playedRecord().
    // The earlier save with 99 stars must leave no trace.
    const GameProgressData last = [&] {
        manager().progress = playedRecord();
        manager().SaveGameProgress();
        return manager().progress;
    }();
    EXPECT_EQ(last.saveTime.kind, nrbf::DateTimeKind::Local);
    // The clock is read after the save, so the stamp may not lie ahead of it, nor more than a
    // minute behind.
    const auto now = BasicDevice::systemLocalNow().ticks;
    EXPECT_LE(now - last.saveTime.ticks, 60 * nrbf::DateTime::kTicksPerSecond);
    EXPECT_GE(now, last.saveTime.ticks);
    // This reference does not keep the manager alive: it must test false once the second launch
    // has destroyed the old World.
    Ref<DataManager> first = DataManager::instance;

    launch();
    EXPECT_FALSE(first);
    ASSERT_TRUE(DataManager::instance);
    EXPECT_EQ(manager().progress, last);
    step();
    EXPECT_EQ(reader().starsAtStart, last.currentStars);
    // The save left no temporary file behind, and its synced copy beside it.
    EXPECT_EQ(folderEntries(),
              (std::vector<std::string>{"DataVersion.dat", "GameProgress.dat", "GameProgress.dat.bak"}));
    EXPECT_EQ(read(progressPath() + ".bak"), read(progressPath()));
}

// Temporaries of saves that were cut short, this version's and the older
// shared name, go at start; a folder that only looks like one stays.
TEST_F(DataManagerTest, LeftoversOfInterruptedSavesAreRemovedAtStart) {
    // Only the progress file is written, with no backup beside it, yet the listing below expects a
    // .bak: the launch itself makes one.
    write(progressPath(), nrbf::encodeProgress(playedRecord()));
    const Bytes torn{0x00, 0x01, 0x00};
    write(progressPath() + ".tmp", torn);
    write(progressPath() + ".4242.tmp", torn);
    write(progressPath() + ".bak.4242.tmp", torn);
    write(versionPath() + ".4242.tmp", torn);
    std::filesystem::create_directory(file("GameProgress.dat.mine.tmp"));
    launch();
    EXPECT_EQ(manager().progress, playedRecord());
    EXPECT_EQ(folderEntries(),
              (std::vector<std::string>{"DataVersion.dat", "GameProgress.dat", "GameProgress.dat.bak",
                                        "GameProgress.dat.mine.tmp"}));
    EXPECT_TRUE(app().log().contains("removed " + progressPath() + ".4242.tmp", LogLevel::Info));
    manager().SaveGameProgress();
    manager().FlushSaves();
    EXPECT_EQ(nrbf::decodeProgress(read(progressPath())).value(), manager().progress);
    EXPECT_EQ(read(progressPath() + ".bak"), read(progressPath()));
}

TEST_F(DataManagerTest, ReloadedSceneCopyRemovesItselfAndLeavesTheRecordAlone) {
    launch();
    Ref<DataManager> first = DataManager::instance;
    Ref<SceneObject> reader1 = app().find("Reader");
    // 41 differs both from the default 40 and from the 7 stars written to disk below, so the final
    // count tells which record the new reader saw. Neither change is saved.
    manager().progress.currentStars = 41;
    manager().progress.unlockedLevels.push_back("Level_2");
    const GameProgressData inMemory = manager().progress;

    // Behind the manager's back: a different record, a broken version file.
    GameProgressData other = playedRecord();
    write(progressPath(), nrbf::encodeProgress(other));
    const Bytes brokenVersion{'n', 'o', 'p', 'e'};
    write(versionPath(), brokenVersion);

    // The reload runs the scene function again and so creates a second manager next to the one
    // that survived.
    app().reloadScene(0);
    step(2);
    EXPECT_FALSE(reader1);  // the scene itself was rebuilt
    ASSERT_TRUE(app().find("Reader"));
    EXPECT_TRUE(DataManager::instance == first);
    int managers = 0;
    for (const auto& object : app().objects()) managers += object->getComponent<DataManager>() != nullptr;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(manager().progress, inMemory);
    EXPECT_EQ(reader().starsAtStart, 41);
    EXPECT_EQ(read(versionPath()), brokenVersion);  // the copy did nothing but leave
    EXPECT_EQ(app().log().count(LogLevel::Error), 0);
}

TEST_F(DataManagerTest, TwoSavesDifferOnlyInSaveTime) {
    launch();
    manager().progress = playedRecord();
    LocalDateTime t1;
    t1.ticks = 638'000'000'000'000'000;
    device.setLocalNow(t1);
    manager().SaveGameProgress();
    const Bytes a = read(progressPath());
    LocalDateTime t2;
    // The step is about 1.23 seconds and not a whole number of them, so a stamp cut to seconds
    // would not match.
    t2.ticks = t1.ticks + 12'345'678;
    device.setLocalNow(t2);
    manager().SaveGameProgress();
    const Bytes b = read(progressPath());

    ASSERT_EQ(a.size(), b.size());
    auto bitsOf = [](const LocalDateTime& t) {
        const std::uint64_t bits = nrbf::DateTime{t.ticks, nrbf::DateTimeKind::Local}.toBits();
        Bytes out(8);
        std::memcpy(out.data(), &bits, 8);  // little-endian host
        return out;
    };
    const Bytes stamp1 = bitsOf(t1), stamp2 = bitsOf(t2);
    auto at = std::search(a.begin(), a.end(), stamp1.begin(), stamp1.end());
    ASSERT_NE(at, a.end());
    // The stamp must occur exactly once. Otherwise patching the first match would not prove that
    // these eight bytes are the only difference.
    EXPECT_EQ(std::search(at + 1, a.end(), stamp1.begin(), stamp1.end()), a.end());
    Bytes patched = a;
    std::copy(stamp2.begin(), stamp2.end(), patched.begin() + (at - a.begin()));
    EXPECT_EQ(patched, b);
    EXPECT_EQ(nrbf::decodeProgress(b).value().saveTime.ticks, t2.ticks);
}

}  // namespace
}  // namespace dj::testing
