// "GameScene" headless for a long session as a window plays it: frame times
// that vary as measured ones do (around 1/60 s, now and then a late one), the
// session recorder and the run summary on, the bot playing with a person's
// timing errors and missing some taps (`climb`), or pressing play once and
// then standing still on the first platform (`stand`). At every 10 minutes of
// play it prints the objects alive, the process's resident memory and the
// median, 99th percentile and worst of the frames of those 10 minutes (the
// bot's look included). With `record` the session is recorded as --record
// does it, every frame's time and every press kept, and the recording is
// written at the end (its size printed).
//
//     build/release/bench/game/bench_long_session [climb|stand] [MINUTES] [record]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/RunSummary.h"
#include "app/SessionRecorder.h"
#include "engine/device/Device.h"
#include "engine/scene/World.h"
#include "game/core/GameSession.h"
#include "game/scene/GameScene.h"
#include "support/BenchGame.h"

namespace {

using namespace dj;
using Wall = std::chrono::steady_clock;

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

void report(int minute, World& world, std::vector<double>& us, int runs) {
    std::sort(us.begin(), us.end());
    std::printf(
        "%4d min   objects %5zu   memory %7.1f MB   frame median %6.1f us   p99 %7.1f us   max %8.1f us"
        "   runs %d\n",
        minute, world.objects().size(), static_cast<double>(residentKb()) / 1024.0, us[us.size() / 2],
        us[std::min(us.size() - 1, us.size() * 99 / 100)], us.back(), runs);
    std::fflush(stdout);
    us.clear();
}

}  // namespace

int main(int argc, char** argv) {
    const bool standing = argc > 1 && std::strcmp(argv[1], "stand") == 0;
    const double minutes = argc > 2 ? std::atof(argv[2]) : 60.0;
    const bool recorded = argc > 3 && std::strcmp(argv[3], "record") == 0;
    const auto dataDir = bench::freshDataDir(standing ? "long-stand" : "long-climb");
    const std::string recordPath = recorded ? (dataDir / "session.djr").string() : std::string();
    BasicDevice device;
    GameSession session;
    World world;
    bench::useDevice(world, device, dataDir);
    world.random().seed(1);
    registerGameScenes(world, session);
    SessionRecorder recorder(dataDir.string() + "/", 1, "", recordPath);
    recorder.setScreen({540.0f, 960.0f});
    world.screen().setSize({540.0f, 960.0f});
    world.loadSceneNow("GameScene");
    RunSummary summary;
    summary.attach(world);
    summary.onRunEnded = [&] { recorder.runEnded(world, summary.scores().back()); };
    AutoplaySettings play;
    play.missShare = 0.05;
    play.jitterSeconds = 0.030;
    play.seed = 1;
    Autoplay bot(world, play);
    const auto defaultPress = bot.press;
    // Standing: the bot presses the start panel's play button, and nothing
    // once the game runs. Each press and release is recorded as the frame
    // loop passes them on.
    bot.press = [&](Vec2 at) {
        if (standing && world.clock().timeScale != 0.0f) return;
        recorder.input({world.clock().frameCount, RecordedInput::Kind::Press, at});
        recorder.input({world.clock().frameCount, RecordedInput::Kind::Release, {}});
        defaultPress(at);
    };

    std::mt19937 random(7);
    std::normal_distribution<double> jitter(1.0 / 60.0, 0.0004);
    const auto frames = static_cast<std::uint64_t>(minutes * 3600.0);
    std::vector<double> us;
    us.reserve(36000);
    for (std::uint64_t frame = 1; frame <= frames; ++frame) {
        const double measured = frame % 600 == 0 ? 2.0 / 60.0 : jitter(random);
        const auto start = Wall::now();
        bot.beforeFrame();
        world.frame(recorder.frameTime(measured, true));
        summary.afterFrame(world);
        recorder.afterFrame(world);
        us.push_back(std::chrono::duration<double, std::micro>(Wall::now() - start).count());
        if (frame % 36000 == 0) report(static_cast<int>(frame / 3600), world, us, summary.runs());
    }
    if (!us.empty()) report(static_cast<int>(frames / 3600), world, us, summary.runs());
    if (recorded) {
        const bool written = recorder.finish(world, 0);
        std::error_code error;
        const auto size = std::filesystem::file_size(recordPath, error);
        std::printf("recording %s: %.1f KB\n", written && !error ? "written" : "NOT written",
                    error ? 0.0 : static_cast<double>(size) / 1024.0);
    }
    // The progress file's writer thread may still be copying its backup.
    session.flushSaves(world);
    std::filesystem::remove_all(dataDir);
    return 0;
}
