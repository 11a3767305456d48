// "GameScene" as the game draws it: the software renderer at 540x960, every
// frame of a 3-minute run that the bot plays (or the seconds given as the
// argument). As the windowed game does, the art the scene can ask for is
// prepared on the side from the start, and again once the scene has
// started. Prints the median and 99th percentile
// of the drawing alone and of the whole frame, and how often art was
// rasterised: ahead, for the first frame, and in the frames of play after it.
// Times are wall time and, less disturbed by other work on the machine, the
// CPU time of the drawing thread.
//
//     build/release/bench/render/bench_game_render [SECONDS]
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/Autoplay.h"
#include "app/UiOverlay.h"
#include "backends/sdl/SdlRenderBackend.h"
#include "engine/device/Device.h"
#include "engine/render/ArtPlan.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/World.h"
#include "game/art/GameFonts.h"
#include "game/core/GameSession.h"
#include "game/scene/GameScene.h"
#include "support/BenchGame.h"

namespace {

using namespace dj;
using Wall = std::chrono::steady_clock;

double since(Wall::time_point start) {
    return std::chrono::duration<double, std::milli>(Wall::now() - start).count();
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-14s median %6.3f ms   p99 %6.3f ms   max %6.3f ms\n", what, ms[ms.size() / 2],
                ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 180.0;
    const auto dataDir = bench::freshDataDir("game-render");
    BasicDevice device;
    GameSession session;
    World world;
    bench::useDevice(world, device, dataDir);
    world.random().seed(1);
    auto settings = SdlRenderBackend::Settings::fromAssets(DRIFTJUMP_ASSETS_DIR, gameFonts(), &world.log());
    auto target = SdlRenderBackend::offscreen(540, 960, std::move(settings));
    SceneRenderer renderer;
    installUiOverlay(renderer);
    registerGameScenes(world, session);
    world.screen().setSize(target->size());
    world.loadSceneNow("GameScene");
    Autoplay bot(world);
    const auto prepared = Wall::now();
    auto plan = planArt(world, target->size());
    target->prepareArt(plan, false);
    // As the app does: planned again once the scene has started.
    bool replan = !SceneRenderer::mainCamera(world);
    std::size_t planned = plan.size();

    std::vector<double> draws, frames, drawsCpu, framesCpu;
    double drawMs = 0.0, drawCpuMs = 0.0;
    world.onDraw = [&](World& w) {
        const auto start = Wall::now();
        const double cpu = threadCpuMs();
        target->beginFrame(SceneRenderer::clearColor(w));
        renderer.draw(w, *target);
        target->endFrame();
        drawMs = since(start);
        drawCpuMs = threadCpuMs() - cpu;
    };
    const auto first = Wall::now();
    world.frame(1.0 / 60.0);
    const double firstMs = since(first);
    const int firstRasters = target->rasterCount() - target->preparedCount();
    const auto count = static_cast<long>(seconds * 60.0);
    double readyMs = target->artInPreparation() == 0 ? since(prepared) : -1.0;
    for (long frame = 1; frame < count; ++frame) {
        bot.beforeFrame();
        const auto start = Wall::now();
        const double cpu = threadCpuMs();
        world.frame(1.0 / 60.0);
        if (replan && SceneRenderer::mainCamera(world)) {
            replan = false;
            plan = planArt(world, target->size());
            target->prepareArt(plan, false);
            planned = plan.size();
        }
        frames.push_back(since(start));
        framesCpu.push_back(threadCpuMs() - cpu);
        draws.push_back(drawMs);
        drawsCpu.push_back(drawCpuMs);
        if (readyMs < 0.0 && target->artInPreparation() == 0) readyMs = since(prepared);
    }
    std::printf(
        "prepared ahead: %d rasters of %zu planned sizes, all ready %.1f ms after the scene was built\n",
        target->preparedCount(), planned, readyMs);
    std::printf("first frame    %6.3f ms, %d rasterisations of its own\n", firstMs, firstRasters);
    report("drawing", draws);
    report("whole frame", frames);
    report("drawing, CPU", drawsCpu);
    report("frame, CPU", framesCpu);
    std::printf("rasterisations in the frames of play: %d in %.0f s\n",
                target->rasterCount() - target->preparedCount() - firstRasters, seconds);
    std::filesystem::remove_all(dataDir);
    return 0;
}
