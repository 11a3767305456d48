// The time a save takes on the game's thread, on a quiet disk and on one that
// another writer keeps busy (8 MiB written and synced over and over in the
// same folder). "Synced" is every sync on the calling thread: the temporary
// file before its rename and the folder after it. "Store" is what the game
// does: ProgressStore::save() writes and renames, and its writer thread syncs
// and keeps the .bak copy. Each run times every save on its own and reports
// the median, the 99th percentile and the worst, in microseconds; saves come
// 2 ms apart, as a burst of saves in a game would.
//
// The folder is $DRIFTJUMP_BENCH_DIR, else the current folder: run it on the
// disk that matters (a tmpfs measures nothing).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "nrbf/ProgressCodec.h"
#include "nrbf/ProgressStore.h"
#include "nrbf/SaveFile.h"

namespace {

using namespace dj::nrbf;
using Clock = std::chrono::steady_clock;

// A folder of its own for each run, removed afterwards.
class Folder {
  public:
    Folder() {
        const char* base = std::getenv("DRIFTJUMP_BENCH_DIR");
        std::string pattern = (std::filesystem::path(base ? base : ".") / "save-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string operator/(const char* name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// Another program writing to the same disk, syncing after every 8 MiB.
class BusyDisk {
  public:
    explicit BusyDisk(std::string path) : path_(std::move(path)) {
        thread_ = std::thread([this] { run(); });
    }
    ~BusyDisk() {
        stop_ = true;
        thread_.join();
        ::unlink(path_.c_str());
    }

  private:
    void run() {
        const std::vector<char> chunk(8 << 20, 'x');
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return;
        for (int written = 0; !stop_; ++written) {
            if (written == 32) {  // 256 MiB, then from the start again
                if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) break;
                written = 0;
            }
            if (::write(fd, chunk.data(), chunk.size()) < 0) break;
            ::fsync(fd);
        }
        ::close(fd);
    }

    std::string path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

GameProgressData playedRecord() {
    GameProgressData p;
    p.currentStars = 5000;
    p.topScore = 1234;
    p.unlockedCharacters = {"Character_1", "Character_4", "Character_2", "Character_7"};
    p.currentCharacter = "Character_4";
    p.unlockedLevels = {"Level_1", "Level_3", "Level_2"};
    p.currentLevel = "Level_3";
    return p;
}

template <class Save>
void timeSaves(benchmark::State& state, Save save) {
    std::vector<double> micros;
    GameProgressData record = playedRecord();
    for (auto _ : state) {
        ++record.currentStars;
        const auto start = Clock::now();
        const bool ok = save(record);
        const auto end = Clock::now();
        if (!ok) {
            state.SkipWithError("save failed");
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        state.ResumeTiming();
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["worst_us"] = micros.back();
}

void BM_SavedSynced(benchmark::State& state) {
    Folder folder;
    const std::string path = folder / "GameProgress.dat";
    std::unique_ptr<BusyDisk> busy;
    if (state.range(0)) busy = std::make_unique<BusyDisk>(folder / "busy.bin");
    timeSaves(state, [&](const GameProgressData& record) {
        return saveAtomically(path, encodeProgress(record)).ok();
    });
}

void BM_SavedThroughTheStore(benchmark::State& state) {
    Folder folder;
    std::unique_ptr<BusyDisk> busy;
    if (state.range(0)) busy = std::make_unique<BusyDisk>(folder / "busy.bin");
    ProgressStore store(folder / "GameProgress.dat");
    store.load();
    timeSaves(state, [&](const GameProgressData& record) { return store.save(record); });
    store.flush();
}

// Argument: 0 quiet disk, 1 busy disk.
BENCHMARK(BM_SavedSynced)->ArgName("busy")->Arg(0)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavedSynced)->ArgName("busy")->Arg(1)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavedThroughTheStore)->ArgName("busy")->Arg(0)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavedThroughTheStore)->ArgName("busy")->Arg(1)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
