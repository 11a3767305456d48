// What the save folder can hold or do wrong, over the model disk: each case
// loads what can be loaded, keeps the player's bytes, saves when the disk
// lets it and never throws.
#include <gtest/gtest.h>

#include <functional>

#include "Generations.h"
#include "ModelDisk.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/ProgressStore.h"
#include "nrbf/SaveFile.h"

namespace dj::nrbf::test {
namespace {

using Bytes = ModelDisk::Bytes;
// The folder and file names below are looked up inside a ModelDisk, so the tests choose what the
// folder holds without touching a real one.
const std::string kFolder = "/save";
const std::string kPath = "/save/GameProgress.dat";
const std::string kBackup = "/save/GameProgress.dat.bak";

// Files are compared byte for byte with this result, so the tests rely on encodeProgress() giving
// the same bytes each time for the same generation.
Bytes encoded(int generation) {
    return encodeProgress(record(generation));
}

// The record stays whole at the front and the caller keeps its own bytes, since the vector is
// passed by value. The junk wraps at 256: it runs 0, 7, 14 up to 252 for i = 36, then 259 becomes
// 3.
Bytes withJunk(Bytes bytes, std::size_t junk) {
    for (std::size_t i = 0; i < junk; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
    return bytes;
}

// Each call is expected to return only what was said since the last one; the sync test below adds
// up the results of several calls and would count repeats otherwise.
std::string allMessages(ProgressStore& store) {
    std::string text;
    for (const auto& message : store.takeMessages()) text += message.text + "\n";
    return text;
}

// Compares whole contents under whatever name they stand, so bytes that were moved aside count as
// much as bytes still at kPath.
bool anyFileHolds(const ModelDisk& disk, const Bytes& bytes) {
    for (const auto& name : disk.namesIn(kFolder))
        if (disk.get(kFolder + "/" + name) == bytes) return true;
    return false;
}

// One row of the table below. The test body is the same for every row, so a new fault needs only a
// disk set up in setUp and the three expected results.
struct FaultCase {
    const char* name;
    // Runs after kFolder was added and before any store exists, so a case that wants no folder has
    // to remove it again.
    std::function<void(ModelDisk&)> setUp;
    int loads;           // the record loaded (0: none)
    bool saves;          // whether a save then goes through
    // An empty string is found at position 0 of any text, so a case with "" puts no demand on the
    // messages.
    const char* logged;  // a piece of the store's messages
};

class StoreFaults : public ::testing::TestWithParam<FaultCase> {};

// Loads, saves and syncs once on the faulty disk, then judges the results only after the store is
// destroyed, so that what its destructor does is included.
TEST_P(StoreFaults, KeepWhatCanBeKept) {
    const FaultCase& c = GetParam();
    ModelDisk disk;
    disk.addFolder(kFolder);
    c.setUp(disk);
    // Read before the store is built, because load() may move the file away. When this is empty,
    // the check for kept bytes is skipped.
    const Bytes original = disk.get(kPath);
    std::string messages;
    int loaded = -1;
    bool saved = false;
    {
        // With OnRequest the deferred work runs when the test calls syncPending(), so the order of
        // disk calls does not depend on a thread.
        ProgressStore store(kPath, disk, ProgressStore::Syncing::OnRequest, "t");
        loaded = generationOf(store.load());
        // No case puts generation 7 on the disk, so reading 7 back later can only come from this
        // save.
        saved = store.save(record(7));
        store.syncPending();
        // Taken last, so that messages from load(), save() and syncPending() are all in the text.
        messages = allMessages(store);
    }
    EXPECT_EQ(loaded, c.loads) << messages;
    EXPECT_EQ(saved, c.saves) << messages;
    EXPECT_NE(messages.find(c.logged), std::string::npos) << messages;
    // The player's bytes are still on the disk, in place or set aside.
    if (!original.empty() && !saved) {
        // Asked only when nothing was saved, since a save may rightly replace the old bytes. The
        // damaged {1, 2, 3} in the read-only folder falls under this.
        EXPECT_TRUE(anyFileHolds(disk, original)) << messages;
    }
    // A live store may keep temporaries ready for its next save, so this holds only once the store
    // is gone.
    for (const auto& name : disk.namesIn(kFolder)) EXPECT_FALSE(name.ends_with(".tmp")) << name;
    if (saved) {
        // These limits are lifted so that the second load sees a plain disk; with reportedSize
        // still set, the huge-file case would be refused again. Faults from fail() and
        // throwOnReadOf stay, so the out-of-memory case has to find record 7 in the copy.
        disk.readOnly = false;
        disk.capacity = SIZE_MAX;
        disk.reportedSize = 0;
        // A new store stands for the next start of the game: it knows only what the disk holds.
        ProgressStore next(kPath, disk, ProgressStore::Syncing::OnRequest, "u");
        EXPECT_EQ(generationOf(next.load()), 7);
    }
}

// gtest appends this to the test's name, so case names must be unique and made of letters and
// digits, without spaces or dashes.
std::string caseName(const ::testing::TestParamInfo<FaultCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Folder, StoreFaults,
    ::testing::Values(FaultCase{"ReadOnlyFolder",
                                [](ModelDisk& d) {
                                    d.put(kPath, encoded(1));
                                    d.put(kBackup, encoded(1));
                                    d.readOnly = true;
                                },
                                1, false, "progress not saved: cannot create"},
                      FaultCase{"ReadOnlyFolderWithADamagedFile",
                                [](ModelDisk& d) {
                                    // Three bytes that do not decode, in a folder where nothing
                                    // can be renamed: the file can be neither loaded nor set
                                    // aside.
                                    d.put(kPath, {1, 2, 3});
                                    d.readOnly = true;
                                },
                                0, false, "is still in the way"},
                      FaultCase{"FullDisk",
                                [](ModelDisk& d) {
                                    d.put(kPath, encoded(1));
                                    d.put(kBackup, encoded(1));
                                    // The two files use 2 * encoded(1).size() of this, which
                                    // leaves 100 bytes. The case needs the new record to be longer
                                    // than that, so that writing it runs out of space.
                                    d.capacity = 2 * encoded(1).size() + 100;
                                },
                                1, false, "No space left on device"},
                      FaultCase{"FolderReplacedByAFile",
                                [](ModelDisk& d) {
                                    d.removeFolder(kFolder);
                                    d.put(kFolder, {'x'});
                                },
                                0, false, "Not a directory"},
                      FaultCase{"FolderGone", [](ModelDisk& d) { d.removeFolder(kFolder); }, 0, false,
                                "No such file or directory"},
                      FaultCase{"RenameRefused",
                                [](ModelDisk& d) {
                                    d.put(kPath, encoded(1));
                                    d.put(kBackup, encoded(1));
                                    // The fields are call, path part, error and times: the first
                                    // rename of any path fails with EXDEV and later ones work. The
                                    // save must report that failure.
                                    d.fail({"rename", "", EXDEV, 1});
                                },
                                1, false, "cannot rename over"},
                      FaultCase{"WriterThreadCannotSync",
                                [](ModelDisk& d) {
                                    d.put(kPath, encoded(1));
                                    d.put(kBackup, encoded(1));
                                    // Every sync fails, yet save() must still return true: the
                                    // missing sync is a message, not a failed save.
                                    d.fail({"sync", "", EIO, -1});
                                },
                                1, true, "progress saved, but not synced to disk"},
                      FaultCase{"ProgressFileIsAFolder", [](ModelDisk& d) { d.addFolder(kPath); }, 0, true,
                                "it is a folder"},
                      FaultCase{"ProgressFileIsAFifo", [](ModelDisk& d) { d.putFifo(kPath); }, 0, true,
                                "it is not a regular file"},
                      FaultCase{"ProgressFileLinksToARecord",
                                [](ModelDisk& d) {
                                    d.addFolder("/elsewhere");
                                    d.put("/elsewhere/real.dat", encoded(3));
                                    d.putLink(kPath, "/elsewhere/real.dat");
                                },
                                3, true, ""},
                      FaultCase{"ProgressFileLinksNowhere",
                                [](ModelDisk& d) { d.putLink(kPath, "/nowhere/x.dat"); }, 0, true,
                                "unreadable file kept as"},
                      FaultCase{"HugeFileWithACopy",
                                [](ModelDisk& d) {
                                    d.put(kPath, encoded(2));
                                    d.put(kBackup, encoded(1));
                                    // Only the size that openRead() tells is changed; the contents
                                    // are still good records. The refusal therefore rests on the
                                    // told size alone.
                                    d.reportedSize = std::size_t{1} << 30;
                                },
                                // Every regular file now claims 1 GiB: the copy too.
                                0, true, "more than any save file"},
                      FaultCase{"TrailingJunk",
                                [](ModelDisk& d) { d.put(kPath, withJunk(encoded(2), 5000)); }, 2, true, ""},
                      FaultCase{"TrailingJunkPastTheLimit",
                                [](ModelDisk& d) {
                                    // The junk alone is as long as the limit, so with the record
                                    // in front the file is past it whatever the record's length.
                                    // Below the limit, as with 5000 bytes above, the record still
                                    // loads.
                                    d.put(kPath, withJunk(encoded(2), kMaxSaveFileSize));
                                    d.put(kBackup, encoded(1));
                                },
                                1, true, "progress loaded from the previous copy"},
                      FaultCase{"OutOfMemoryWhileReading",
                                [](ModelDisk& d) {
                                    d.put(kPath, encoded(2));
                                    d.put(kBackup, encoded(1));
                                    // Only the progress file throws, so the copy can still be
                                    // read. The exception must end up as a message and not leave
                                    // load().
                                    d.throwOnReadOf = kPath;
                                },
                                1, true, "std::bad_alloc"},
                      FaultCase{"DamagedFileWithAGoodCopy",
                                [](ModelDisk& d) {
                                    const Bytes good = encoded(2);
                                    // A real beginning of a record rather than random bytes. The
                                    // range needs encoded(2) to be at least 30 bytes long.
                                    d.put(kPath, Bytes(good.begin(), good.begin() + 30));
                                    d.put(kBackup, encoded(1));
                                },
                                1, true, "progress loaded from the previous copy"},
                      FaultCase{"BothDamaged",
                                [](ModelDisk& d) {
                                    d.put(kPath, {0});
                                    d.put(kBackup, {0, 1});
                                },
                                0, true, "previous copy of the progress unreadable"},
                      FaultCase{"OnlyTheCopy", [](ModelDisk& d) { d.put(kBackup, encoded(4)); }, 4, true,
                                "progress loaded from the previous copy"}),
    caseName);

// The progress file cut at every length, with and without a good copy
// beside it: the copy or the defaults load, and the cut file is kept.
TEST(StoreTruncation, EveryLengthOfARealFileIsSetAsideWhole) {
    const Bytes full = encoded(2);
    int cases = 0;
    for (const bool withCopy : {true, false}) {
        // Starts at 0, so an empty file must be set aside too, and stops short of the full length,
        // which would load.
        for (std::size_t length = 0; length < full.size(); ++length) {
            SCOPED_TRACE(std::to_string(length) + (withCopy ? " bytes, with a copy" : " bytes"));
            ModelDisk disk;
            disk.addFolder(kFolder);
            const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
            disk.put(kPath, cut);
            // The copy holds generation 1 and the cut file comes from generation 2, so a loaded 1
            // can only be the copy.
            if (withCopy) disk.put(kBackup, encoded(1));
            ProgressStore store(kPath, disk, ProgressStore::Syncing::OnRequest, "t");
            ASSERT_EQ(generationOf(store.load()), withCopy ? 1 : 0);
            // Checked before the save: load() by itself must have moved the file out of the way.
            EXPECT_FALSE(disk.has(kPath));
            int setAside = 0;
            for (const auto& name : disk.namesIn(kFolder))
                if (name.starts_with("GameProgress.dat.unreadable-")) {
                    // Only the prefix is matched, because the rest of the name depends on the time
                    // of the run.
                    ++setAside;
                    EXPECT_EQ(disk.get(kFolder + "/" + name), cut);
                }
            EXPECT_EQ(setAside, 1);
            ASSERT_TRUE(store.save(record(3)));
            ++cases;
        }
    }
    EXPECT_EQ(cases, 2 * static_cast<int>(full.size()));
}

// Two copies of the game on one folder: the second reads but never writes,
// says so once, and the first saves undisturbed.
TEST(StoreCopies, TheSecondCopyNeverWrites) {
    ModelDisk disk;
    disk.addFolder(kFolder);
    disk.put(kPath, encoded(1));
    disk.put(kBackup, encoded(1));
    ProgressStore first(kPath, disk, ProgressStore::Syncing::OnRequest, "first");
    // The first store has to hold the claim before the second one asks for it; the rest of the
    // test depends on that order.
    ASSERT_TRUE(first.claim());
    // Named with the first store's tag. A second store that cleared away temporaries would delete
    // it, which the comparison of names below would show.
    disk.put(kPath + ".first.tmp", {9});  // the first copy's save under way
    const auto namesBefore = disk.namesIn(kFolder);

    ProgressStore second(kPath, disk, ProgressStore::Syncing::OnRequest, "second");
    EXPECT_FALSE(second.claim());
    // Being refused the claim does not stop reading: the player still sees the saved progress.
    EXPECT_EQ(generationOf(second.load()), 1);
    EXPECT_FALSE(second.save(record(5)));
    // A second refused save, to see that the complaint is not repeated.
    EXPECT_FALSE(second.save(record(6)));
    second.syncPending();
    const std::string said = allMessages(second);
    EXPECT_NE(said.find("another copy of the game is using the save folder /save"), std::string::npos)
        << said;
    // The first and the last place found are the same only if the text does not occur twice.
    EXPECT_EQ(said.find("progress not saved"), said.rfind("progress not saved")) << "said twice: " << said;
    EXPECT_EQ(disk.namesIn(kFolder), namesBefore);  // not even the stray of the first copy went
    EXPECT_EQ(disk.get(kPath), encoded(1));

    // The second store is still alive here, so this also shows that its presence does not hinder
    // the first.
    EXPECT_EQ(generationOf(first.load()), 1);
    EXPECT_TRUE(first.save(record(2)));
    first.syncPending();
    EXPECT_EQ(disk.get(kPath), encoded(2));
    // Once synced, the copy holds the new record as well and is not left one generation behind.
    EXPECT_EQ(disk.get(kBackup), encoded(2));
}

// A writer thread that fails to sync says so once, and once more when it
// works again.
TEST(StoreSyncing, FailuresAreReportedOnceAndTheirEnd) {
    ModelDisk disk;
    disk.addFolder(kFolder);
    ProgressStore store(kPath, disk, ProgressStore::Syncing::OnRequest, "t");
    store.load();
    // Set after load(), so that loading cannot use up either of the two failures.
    disk.fail({"syncFolder", "", EIO, 2});  // two syncs fail alike
    std::string said;
    for (int generation = 1; generation <= 3; ++generation) {
        // The save itself must succeed in all three rounds, also while the folder cannot be
        // synced.
        ASSERT_TRUE(store.save(record(generation)));
        store.syncPending();
        said += allMessages(store);
    }
    // Equal positions mean at most one mention over all rounds, and the next check rules out none.
    // The "synced to disk again" message does not contain this text, so it is not counted.
    EXPECT_EQ(said.find("not synced to disk"), said.rfind("not synced to disk")) << said;
    EXPECT_NE(said.find("not synced to disk"), std::string::npos) << said;
    EXPECT_NE(said.find("progress synced to disk again"), std::string::npos) << said;
    EXPECT_EQ(disk.get(kBackup), encoded(3));
}

// Replaced files stay open for the writer thread to close; saves that come
// faster than it runs keep only a few of them open.
TEST(StoreSyncing, SavesThatOutrunTheWriterKeepFewFilesOpen) {
    ModelDisk disk;
    disk.addFolder(kFolder);
    {
        ProgressStore store(kPath, disk, ProgressStore::Syncing::OnRequest, "t");
        store.load();
        // No syncPending() runs between the saves, so the deferred closing gets no turn. One file
        // left open per save would add up to about 200 here.
        for (int generation = 1; generation <= 200; ++generation) ASSERT_TRUE(store.save(record(generation)));
        EXPECT_LE(disk.openFiles(), 20u);
        store.syncPending();
        // The progress file itself, for the next save, and the temporaries
        // made ahead for it: nothing else.
        std::size_t ahead = 0;
        for (const auto& name : disk.namesIn(kFolder)) ahead += name.ends_with(".tmp") ? 1 : 0;
        // Without this, the sum below would also hold for a store that makes no temporaries ahead.
        EXPECT_GT(ahead, 0u);
        // Each temporary in the folder accounts for one open file. With two of them, for example,
        // exactly three files may be open.
        EXPECT_EQ(disk.openFiles(), 1u + ahead);
    }
    // The disk outlives the block, so this sees what the store's destructor left open, the
    // temporaries made ahead included.
    EXPECT_EQ(disk.openFiles(), 0u);
    EXPECT_EQ(disk.get(kBackup), encoded(200));
}

// The writer thread itself: after saves much faster than it syncs, flush()
// leaves the last record synced in both files, no temporary behind and only
// the progress file open. (How many replaced files stay open meanwhile
// depends on when the thread runs; the test above bounds it.)
TEST(StoreSyncing, FlushAfterABurstOfSavesLeavesTheLastRecordAndNothingElse) {
    ModelDisk disk;
    disk.addFolder(kFolder);
    {
        // Without the last two arguments the store syncs on its own thread, unlike the stores
        // above.
        ProgressStore store(kPath, disk);
        store.load();
        for (int generation = 1; generation <= 50; ++generation) {
            ASSERT_TRUE(store.save(record(generation)));
        }
        // The thread may still be at work on the same files until this returns, so the checks have
        // to come after it.
        store.flush();
        EXPECT_EQ(disk.get(kPath), encoded(50));
        EXPECT_EQ(disk.get(kBackup), encoded(50));
        // The exact list also rules out temporaries made ahead, which syncPending() leaves in the
        // test above.
        EXPECT_EQ(disk.namesIn(kFolder),
                  (std::vector<std::string>{"GameProgress.dat", "GameProgress.dat.bak"}));
        EXPECT_EQ(disk.openFiles(), 1u);
        // Records overtaken by newer ones before they were synced are no failure, so nothing may
        // be reported.
        EXPECT_EQ(store.takeMessages().size(), 0u);
    }
    EXPECT_EQ(disk.openFiles(), 0u);
}

}  // namespace
}  // namespace dj::nrbf::test
