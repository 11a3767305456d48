// The gallery drawn by the software renderer at 540x960, 1,000 frames: the
// cost of a headless frame (sprites, world text, UI, text from the cache).
// The Time column is milliseconds per frame.
#include <benchmark/benchmark.h>

#include "app/UiOverlay.h"
#include "backends/sdl/SdlRenderBackend.h"
#include "devscenes/GalleryScene.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/World.h"
#include "game/art/GameFonts.h"

namespace {

using namespace dj;

struct Gallery {
    World world;
    std::unique_ptr<SdlRenderBackend> target;
    SceneRenderer renderer;

    Gallery() {
        world.log().quiet = true;
        auto settings =
            SdlRenderBackend::Settings::fromAssets(DRIFTJUMP_ASSETS_DIR, gameFonts(), &world.log());
        target = SdlRenderBackend::offscreen(540, 960, std::move(settings));
        installUiOverlay(renderer);
        registerGalleryScene(world);
        world.screen().setSize(target->size());
        world.loadSceneNow("Gallery");
        for (int i = 0; i < 10; ++i) world.frame(1.0 / 60.0);
    }
    void draw() {
        target->beginFrame(SceneRenderer::clearColor(world));
        renderer.draw(world, *target);
        target->endFrame();
    }
};

// Drawing only: the scene stands still, as in a paused game.
void BM_GalleryDraw(benchmark::State& state) {
    Gallery g;
    g.draw();  // rasterise the art and text once, as the first frame of a run does
    for (auto _ : state) g.draw();
}
BENCHMARK(BM_GalleryDraw)->Iterations(1000)->Unit(benchmark::kMillisecond);

// A whole frame: the world steps (the critter hops, so its art is drawn at
// changing sizes) and is drawn in its draw phase.
void BM_GalleryFrame(benchmark::State& state) {
    Gallery g;
    g.world.onDraw = [&](World&) { g.draw(); };
    g.world.frame(1.0 / 60.0);
    for (auto _ : state) g.world.frame(1.0 / 60.0);
    state.counters["rasters"] = g.target->rasterCount();
}
BENCHMARK(BM_GalleryFrame)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
