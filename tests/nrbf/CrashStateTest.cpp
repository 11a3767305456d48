// Every crash point of the save path, replayed against a model of the disk:
// a kill of the game, or a power cut, after each call that changes the disk,
// while the game starts, saves and syncs, in every order that the game's
// thread and the writer thread can take. After each, a new start of the game
// must load the newest record that the crash could not have undone, or a
// later one, and go on saving.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>

#include "Generations.h"
#include "ModelDisk.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/ProgressStore.h"
#include "nrbf/SaveFile.h"

namespace dj::nrbf::test {
namespace {

const std::string kFolder = "/save";
const std::string kPath = "/save/GameProgress.dat";

// What a crash at a given moment may not undo. The test keeps it on the disk's
// mark, so that each snapshot carries the one of its moment.
struct Progress {
    int renamed = 0;   // the last save that returned
    int inFlight = 0;  // the save under way (else `renamed`)
    int durable = 0;   // the last save whose syncing finished
    int mark() const { return renamed * 10000 + inFlight * 100 + durable; }
    static Progress of(int mark) { return {mark / 10000, mark / 100 % 100, mark % 100}; }
};

// One scenario: the game's calls on a store over `disk`, the marks kept up to date.
class Game {
  public:
    explicit Game(ModelDisk& disk, int existing) : disk_(disk) {
        progress_ = {existing, existing, existing};
        disk_.mark = progress_.mark();
    }
    void save(ProgressStore& store, int generation) {
        progress_.inFlight = generation;
        disk_.mark = progress_.mark();
        ASSERT_TRUE(store.save(record(generation)));
        progress_.renamed = generation;
        disk_.mark = progress_.mark();
    }
    void sync(ProgressStore& store) {
        const int synced = progress_.renamed;
        store.syncPending();
        progress_.durable = std::max(progress_.durable, synced);
        disk_.mark = progress_.mark();
    }
    int renamed() const { return progress_.renamed; }

  private:
    ModelDisk& disk_;
    Progress progress_;
};

// A start of the game on a disk left by a crash: what it loads, and whether
// it then saves and loads again.
struct Restart {
    int loaded = -1;
    bool goesOn = false;
    std::vector<std::string> names;
};

Restart restartOn(const ModelDisk::State& state) {
    Restart result;
    ModelDisk disk(state);
    {
        ProgressStore store(kPath, disk, ProgressStore::Syncing::OnRequest, "next");
        result.loaded = generationOf(store.load());
        if (!store.save(record(90))) return result;
        store.syncPending();
    }
    ProgressStore again(kPath, disk, ProgressStore::Syncing::OnRequest, "after");
    result.goesOn = generationOf(again.load()) == 90;
    result.names = disk.namesIn(kFolder);
    return result;
}

// Names and contents: two states that agree on these load alike.
std::string keyOf(const ModelDisk::State& state) {
    std::string key;
    for (const auto& [name, id] : state.names) {
        const auto& data = state.nodes.at(id).data;
        key += name + '\0' + std::string(data.begin(), data.end()) + '\1';
    }
    return key;
}

struct Tally {
    int moments = 0;
    int kills = 0;
    int powerCuts = 0;
    Tally& operator+=(const Tally& other) {
        moments += other.moments;
        kills += other.kills;
        powerCuts += other.powerCuts;
        return *this;
    }
    void print(const std::string& name) const {
        std::printf("%s: %d crash points, %d kills and %d distinct power cuts replayed\n", name.c_str(),
                    moments, kills, powerCuts);
    }
};

// Replays a crash after every recorded call of `scenario` (and before the
// first). `existing` is the record that the disk holds at the start, negated
// when the disk also holds damage.
Tally replay(const std::string& name, const std::function<void(ModelDisk&)>& setUp,
             const std::function<void(ModelDisk&, Game&)>& scenario, int existing) {
    SCOPED_TRACE(name);
    Tally total;
    ModelDisk disk;
    disk.addFolder(kFolder);
    setUp(disk);
    Game game(disk, std::abs(existing));
    std::vector<ModelDisk::Snapshot> moments{{disk.state(), "start", disk.mark}};
    disk.recording = true;
    scenario(disk, game);
    for (const auto& snapshot : disk.snapshots()) moments.push_back(snapshot);

    for (const auto& moment : moments) {
        ++total.moments;
        const Progress progress = Progress::of(moment.mark);
        SCOPED_TRACE("after " + moment.call);

        const Restart killed = restartOn(ModelDisk::afterKill(moment.state));
        ++total.kills;
        EXPECT_TRUE(killed.loaded == progress.renamed || killed.loaded == progress.inFlight)
            << "a kill loaded record " << killed.loaded << ", not " << progress.renamed << " or "
            << progress.inFlight;
        EXPECT_TRUE(killed.goesOn);
        for (const auto& left : killed.names) EXPECT_FALSE(left.ends_with(".tmp")) << left;
        // A kill leaves nothing unreadable behind: a file is set aside only
        // where the disk started out damaged.
        for (const auto& left : killed.names) {
            if (existing >= 0) {
                EXPECT_EQ(left.find("unreadable"), std::string::npos) << left;
            }
        }

        std::set<std::string> seen;
        for (const auto& cut : ModelDisk::afterPowerCut(moment.state)) {
            if (!seen.insert(keyOf(cut)).second) continue;
            ++total.powerCuts;
            const Restart restarted = restartOn(cut);
            EXPECT_GE(restarted.loaded, progress.durable) << "a power cut lost a synced save";
            EXPECT_LE(restarted.loaded, progress.inFlight);
            EXPECT_TRUE(restarted.goesOn);
            if (::testing::Test::HasFailure()) return total;  // one state is enough to read
        }
        if (::testing::Test::HasFailure()) return total;
    }
    total.print(name);
    return total;
}

TEST(CrashStates, FirstLaunchSavingAndSyncingInTurn) {
    replay(
        "first launch", [](ModelDisk&) {},
        [](ModelDisk& disk, Game& game) {
            ProgressStore store(kPath, disk, ProgressStore::Syncing::OnRequest, "a");
            EXPECT_FALSE(store.load());
            for (int generation = 1; generation <= 3; ++generation) {
                game.save(store, generation);
                game.sync(store);
            }
        },
        0);
}

TEST(CrashStates, SavesFasterThanTheWriterThreadSyncs) {
    replay(
        "coalesced", [](ModelDisk&) {},
        [](ModelDisk& disk, Game& game) {
            ProgressStore store(kPath, disk, ProgressStore::Syncing::OnRequest, "a");
            store.load();
            for (int generation = 1; generation <= 3; ++generation) game.save(store, generation);
            game.sync(store);
            game.save(store, 4);
            // The store ends with the save unsynced: its destructor syncs.
        },
        0);
}

// A folder of an earlier version: the progress file and no copy beside it.
TEST(CrashStates, FolderWithoutACopyGetsOneBeforeTheFirstSave) {
    replay(
        "legacy folder", [](ModelDisk& disk) { disk.put(kPath, encodeProgress(record(1))); },
        [](ModelDisk& disk, Game& game) {
            ProgressStore store(kPath, disk, ProgressStore::Syncing::OnRequest, "a");
            EXPECT_EQ(generationOf(store.load()), 1);
            game.save(store, 2);
            game.sync(store);
            game.save(store, 3);
            game.sync(store);
        },
        1);
}

// A damaged progress file, a stray temporary and a good copy: the start sets
// the file aside and removes the stray while a crash may strike.
TEST(CrashStates, StartThatRecoversFromDamage) {
    replay(
        "damaged",
        [](ModelDisk& disk) {
            const auto good = encodeProgress(record(1));
            disk.put(kPath, {good.begin(), good.begin() + 40});
            disk.put(kPath + ".bak", good);
            disk.put(kPath + ".old.tmp", {1, 2, 3});
        },
        [](ModelDisk& disk, Game& game) {
            ProgressStore store(kPath, disk, ProgressStore::Syncing::OnRequest, "a");
            EXPECT_EQ(generationOf(store.load()), 1);
            game.save(store, 2);
            game.sync(store);
        },
        -1);
}

// The writer thread syncs save 2 while the game saves 3 between any two of
// its calls.
TEST(CrashStates, SaveWhileTheWriterThreadSyncs) {
    // How many calls one sync makes.
    int callsOfASync = 0;
    {
        ModelDisk disk;
        disk.addFolder(kFolder);
        ProgressStore store(kPath, disk, ProgressStore::Syncing::OnRequest, "a");
        ASSERT_TRUE(store.save(record(1)));
        const int before = disk.calls();
        store.syncPending();
        callsOfASync = disk.calls() - before;
    }
    ASSERT_GT(callsOfASync, 5);
    Tally all;
    for (int at = 0; at < callsOfASync; ++at) {
        all += replay(
            "save 3 at call " + std::to_string(at) + " of the sync",
            [](ModelDisk& disk) {
                disk.put(kPath, encodeProgress(record(1)));
                disk.put(kPath + ".bak", encodeProgress(record(1)));
            },
            [at](ModelDisk& disk, Game& game) {
                ProgressStore store(kPath, disk, ProgressStore::Syncing::OnRequest, "a");
                store.load();
                game.save(store, 2);
                int call = 0;
                bool inside = false;
                disk.beforeCall = [&](const std::string&, const std::string&) {
                    if (inside && call++ == at) game.save(store, 3);
                };
                inside = true;
                game.sync(store);
                inside = false;
                disk.beforeCall = nullptr;
                game.sync(store);
            },
            1);
    }
    all.print("every interleaving");
}

}  // namespace
}  // namespace dj::nrbf::test
