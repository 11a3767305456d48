// The real "GameScene" at 540x960 through the software renderer, as the
// headless runner draws it (release build): the app's first load up to its
// first drawn frame, the loading screen's; and the way from a defeat to the
// next run's first frame. The Time column is milliseconds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/UiOverlay.h"
#include "backends/sdl/SdlRenderBackend.h"
#include "engine/device/Device.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/art/GameFonts.h"
#include "game/core/GameSession.h"
#include "game/player/AdDefeatManager.h"
#include "game/player/DefeatManager.h"
#include "game/scene/GameScene.h"
#include "support/BenchGame.h"

namespace {

using namespace dj;

constexpr double kFrame = 1.0 / 60.0;

struct Game {
    BasicDevice device;
    GameSession session;
    std::unique_ptr<World> world = std::make_unique<World>();
    std::unique_ptr<SdlRenderBackend> target;
    SceneRenderer renderer;

    Game() {
        device.setLanguage("en");
        bench::useDevice(*world, device, bench::freshDataDir("game"));
        auto settings =
            SdlRenderBackend::Settings::fromAssets(DRIFTJUMP_ASSETS_DIR, gameFonts(), &world->log());
        target = SdlRenderBackend::offscreen(540, 960, std::move(settings));
        installUiOverlay(renderer);
        world->onDraw = [this](World&) {
            target->beginFrame(SceneRenderer::clearColor(*world));
            renderer.draw(*world, *target);
            target->endFrame();
        };
        world->screen().setSize(target->size());
        registerGameScenes(*world, session);
    }
    DefeatManager* defeat() {
        SceneObject* canvas = world->findWithTag("UiManager");
        return canvas ? canvas->getComponent<DefeatManager>() : nullptr;
    }
};

// From nothing to the loading screen's first drawn frame: the game's sounds
// (the theme the most of it), the scene, and the art of the loading screen
// rasterised. SDL's own start and the process's are not in it.
void BM_FirstLoadToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        game.world->loadSceneNow("GameScene");
        game.world->frame(kFrame);
    }
}
BENCHMARK(BM_FirstLoadToFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond);

// A run ends: the fall area reports a defeat, the figure falls for half a
// second of game time (30 frames), the continue offer shows and is closed
// in its first frame, and the reloaded scene draws the next run's first
// frame. Headless frames
// come one after another, so the half second is the frames' work alone.
void BM_DefeatToNextRunsFirstFrame(benchmark::State& state) {
    Game game;
    game.world->loadSceneNow("GameScene");
    while (!game.defeat()) game.world->frame(kFrame);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DefeatManager* defeat = game.defeat();
        game.world->frame(kFrame);
        defeat->resumeBtn->onClick.invoke();
        game.world->frame(kFrame);
        state.ResumeTiming();
        defeat->ConfigureDefeatGUI(game.world->findWithTag("FallManager"), "None");
        int n = 0;
        while (!defeat->adDefeatScreen->activeSelf()) {
            game.world->frame(kFrame);
            ++n;
        }
        game.world->frame(kFrame);  // the offer's first frame, in which it starts
        defeat->adDefeatScreen->getComponent<AdDefeatManager>()->adClose->onClick.invoke();
        game.world->frame(kFrame);  // the reload, at the end of this frame
        game.world->frame(kFrame);  // the next run's first frame
        frames = n + 3;
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_DefeatToNextRunsFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

// The reload alone: the frame that closes the offer and loads the scene
// again after it, and the next run's first frame.
void BM_ReloadAndFirstFrame(benchmark::State& state) {
    Game game;
    game.world->loadSceneNow("GameScene");
    while (!game.defeat()) game.world->frame(kFrame);
    for (auto _ : state) {
        state.PauseTiming();
        game.world->frame(kFrame);
        DefeatManager* defeat = game.defeat();
        defeat->resumeBtn->onClick.invoke();
        game.world->frame(kFrame);
        defeat->ConfigureDefeatGUI(game.world->findWithTag("FallManager"), "None");
        while (!defeat->adDefeatScreen->activeSelf()) game.world->frame(kFrame);
        game.world->frame(kFrame);
        state.ResumeTiming();
        defeat->adDefeatScreen->getComponent<AdDefeatManager>()->adClose->onClick.invoke();
        game.world->frame(kFrame);
        game.world->frame(kFrame);
    }
}
BENCHMARK(BM_ReloadAndFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
