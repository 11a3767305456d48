// The progress file, side by side: our library reads and writes the same
// file as the reference serializer (mono's BinaryFormatter, where mono is
// installed), each in memory, and the ratios are printed. The file is the
// record of a player well into the game: five characters and four level
// worlds unlocked. Times are microseconds per read or write, the median of
// 15 batches.
//
//     build/release/bench/nrbf/bench_save_file [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "nrbf/ProgressCodec.h"

namespace {

using namespace dj::nrbf;
using Wall = std::chrono::steady_clock;

template <class F>
double microsecondsPerCall(F&& once, int rounds) {
    for (int i = 0; i < rounds; ++i) once();
    std::vector<double> batches;
    for (int b = 0; b < 15; ++b) {
        const auto start = Wall::now();
        for (int i = 0; i < rounds; ++i) once();
        batches.push_back(std::chrono::duration<double, std::micro>(Wall::now() - start).count() / rounds);
    }
    std::sort(batches.begin(), batches.end());
    return batches[batches.size() / 2];
}

GameProgressData playedRecord() {
    GameProgressData p;
    p.saveTime = {638700000001234567, DateTimeKind::Local};
    p.currentStars = 1375;
    p.topScore = 214;
    p.lastScore = 96;
    p.unlockedCharacters = {"Character_1", "Character_3", "Character_2", "Character_5", "Character_4"};
    p.currentCharacter = "Character_3";
    p.unlockedLevels = {"Level_1", "Level_2", "Level_4", "Level_3"};
    p.currentLevel = "Level_2";
    p.rateMeCount = 2;
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const std::vector<std::uint8_t> bytes = encodeProgress(playedRecord());
    const auto file = std::filesystem::temp_directory_path() / "driftjump-bench-progress.dat";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    GameProgressData read;
    const double ourRead = microsecondsPerCall([&] { read = decodeProgress(bytes).value(); }, rounds);
    std::vector<std::uint8_t> written;
    const double ourWrite = microsecondsPerCall([&] { written = encodeProgress(read); }, rounds);
    std::printf("progress file: %zu bytes\n", bytes.size());
    std::printf("ours:      read %8.2f us   write %8.2f us\n", ourRead, ourWrite);

#if defined(DRIFTJUMP_MONO) && defined(DRIFTJUMP_SAVE_BENCH_EXE)
    const std::string command = std::string("'") + DRIFTJUMP_MONO + "' '" + DRIFTJUMP_SAVE_BENCH_EXE + "' '" +
                                file.string() + "' " + std::to_string(rounds);
    double monoRead = 0.0, monoWrite = 0.0;
    int monoBytes = 0;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "read_us=%lf write_us=%lf written_bytes=%d", &monoRead, &monoWrite,
                        &monoBytes) != 3)
            monoRead = 0.0;
        pclose(pipe);
    }
    if (monoRead > 0.0) {
        std::printf(
            "reference: read %8.2f us   write %8.2f us   (mono's BinaryFormatter, writing %d bytes)\n",
            monoRead, monoWrite, monoBytes);
        std::printf("ours is %.1f times as fast to read and %.1f times as fast to write\n",
                    monoRead / ourRead, monoWrite / ourWrite);
    } else {
        std::printf("reference: mono did not run (%s)\n", command.c_str());
    }
#else
    std::printf("reference: mono is not installed\n");
#endif
    std::filesystem::remove(file);
    return 0;
}
