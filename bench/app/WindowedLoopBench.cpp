// The windowed frame loop of the game as it runs on a desktop: a 540x960
// window on the display SDL finds (under xvfb-run where there is none), drawn
// by SDL's software renderer unless SDL_RENDER_DRIVER says otherwise.
//
// pacing: "GameScene" runs for SECONDS (default 60) with vsync asked for, then
//   as long with --no-vsync (--fps 60), while the bot plays, and then as long
//   waiting for play behind the start panel; prints the frames per second,
//   the spread of the frame intervals and the CPU the process used.
// taps: mouse presses arrive at random moments from another thread, as from
//   the system; the player jumps on the start platform (the spawner is off so
//   that nothing else is in the way). Prints the time from each press to the
//   end of presenting the first frame that shows the player moving.
//
//     xvfb-run -a build/release/bench/app/bench_windowed [pacing|taps] [SECONDS]
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/Autoplay.h"
#include "app/FrameLoop.h"
#include "app/TapPlaces.h"
#include "app/UiOverlay.h"
#include "backends/sdl/SdlRenderBackend.h"
#include "engine/device/Device.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "game/art/GameFonts.h"
#include "game/core/GameSession.h"
#include "game/player/Controller.h"
#include "game/player/FallManager.h"
#include "game/scene/GameScene.h"
#include "game/world/Destroy.h"
#include "game/world/PlatformMovement.h"
#include "game/world/PlatformSpawner.h"
#include "support/BenchGame.h"

namespace {

using namespace dj;
using Wall = std::chrono::steady_clock;

double ms(Wall::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double cpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

struct Game {
    BasicDevice device;
    GameSession session;
    World world;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderBackend> target;
    SceneRenderer renderer;
    Options options;

    explicit Game(bool vsync, const std::filesystem::path& dataDir) {
        bench::useDevice(world, device, dataDir);
        window =
            SDL_CreateWindow("Driftjump bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
        if (!window) {
            std::fprintf(stderr, "no window: %s\n", SDL_GetError());
            std::exit(1);
        }
        target = SdlRenderBackend::forWindow(
            window, vsync,
            SdlRenderBackend::Settings::fromAssets(DRIFTJUMP_ASSETS_DIR, gameFonts(), &world.log()));
        installUiOverlay(renderer);
        registerGameScenes(world, session);
        world.screen().setSize(target->size());
        world.loadSceneNow("GameScene");
        options.vsync = vsync;
    }
    ~Game() {
        target.reset();
        SDL_DestroyWindow(window);
    }
    const char* rendererName() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(target->renderer(), &info);
        return info.name;
    }
};

void startRun(World& world);

void pacing(bool vsync, bool playing, double seconds, const std::filesystem::path& dataDir) {
    Game game(vsync, dataDir);
    FrameLoop loop(game.world, *game.target, game.renderer, game.options);
    loop.setWindow(game.window);
    loop.setVsync(vsync && game.target->vsync());
    std::optional<Autoplay> bot;
    if (playing) {
        startRun(game.world);
        bot.emplace(game.world);
        bot->press = [&loop](Vec2 at) { loop.tap(at); };
        loop.beforeFrame = [&bot] { bot->beforeFrame(); };
    }
    std::vector<Wall::time_point> presented;
    const auto end = Wall::now() + std::chrono::duration<double>(seconds);
    loop.afterFrame = [&] {
        presented.push_back(Wall::now());
        if (presented.back() < end) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    const double cpuBefore = cpuSeconds();
    loop.runWindowed();
    const double cpu = cpuSeconds() - cpuBefore;
    // The first frames are start-up (art, first platforms); the rest is measured.
    const std::size_t from = std::min<std::size_t>(30, presented.size() / 2);
    std::vector<double> intervals;
    for (std::size_t i = from + 1; i < presented.size(); ++i)
        intervals.push_back(ms(presented[i] - presented[i - 1]));
    const double span = ms(presented.back() - presented[from]) / 1000.0;
    std::printf(
        "%-9s %-8s renderer %-9s reports vsync: %-3s  %7.2f frames/s over %.0f s   interval median %6.2f ms"
        "  p1 %6.2f  p99 %6.2f   CPU %3.0f%%\n",
        vsync ? "vsync" : "no-vsync", playing ? "playing" : "waiting", game.rendererName(),
        game.target->vsync() ? "yes" : "no", static_cast<double>(intervals.size()) / span, span,
        percentile(intervals, 0.5), percentile(intervals, 0.01), percentile(intervals, 0.99),
        100.0 * cpu / (ms(presented.back() - presented.front()) / 1000.0));
}

// The loading screen plays out, the scene is loaded again (it starts at once,
// as every load after the app's first) and play is pressed: the run waits for
// its first tap.
void startRun(World& world) {
    constexpr double kFrame = 1.0 / 60.0;
    for (int frame = 0; frame < 600 && !world.findWithTag("UiManager"); ++frame) world.frame(kFrame);
    world.loadSceneNow("GameScene");
    world.frame(kFrame);
    for (int frame = 0; frame < 120; ++frame) {
        SceneObject* play = namedElement(world, "resumeBtn");
        if (play && world.clock().timeScale <= 0.0f) {
            world.input().press(elementCentre(*play));
            world.input().release();
        }
        world.frame(kFrame);
        if (world.clock().timeScale > 0.0f) return;
    }
}

void taps(double seconds, const std::filesystem::path& dataDir) {
    Game game(true, dataDir);
    startRun(game.world);
    // Only the start platform: every jump comes down where it began (the
    // drifting platform made as the scene started goes too). No enemies
    // either, nor a recycler to bring them.
    for (auto* spawner : game.world.findComponents<PlatformSpawner>()) spawner->setEnabled(false);
    for (auto* recycler : game.world.findComponents<Destroy>()) recycler->setEnabled(false);
    for (const auto& object : game.world.objects())
        if (object->tag() == "Enemy" || object->getComponent<PlatformMovement>()) game.world.destroy(*object);
    // Nor a fall: with no platform to come, the fall area would end the run.
    for (auto* fall : game.world.findComponents<FallManager>()) fall->IsPowerUpActive(true);
    FrameLoop loop(game.world, *game.target, game.renderer, game.options);
    loop.setWindow(game.window);
    loop.setVsync(game.target->vsync());

    std::mutex mutex;
    std::condition_variable wake;
    bool wanted = false, quit = false;
    Wall::time_point pressedAt;
    std::thread finger([&] {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> delay(20.0, 60.0);  // ms, never on a frame's beat
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return wanted || quit; });
            if (quit) return;
            wanted = false;
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(delay(random)));
            int w = 0, h = 0;
            SDL_GetWindowSize(game.window, &w, &h);
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_PRESSED;
            e.button.x = w / 2;
            e.button.y = h * 3 / 4;
            lock.lock();
            pressedAt = Wall::now();
            lock.unlock();
            SDL_PushEvent(&e);
            e.type = SDL_MOUSEBUTTONUP;
            e.button.state = SDL_RELEASED;
            SDL_PushEvent(&e);
            lock.lock();
        }
    });

    const Ref<SceneObject> player(game.world.findWithTag("Player"));
    if (!player) {
        std::fprintf(stderr, "no player in the scene\n");
        return;
    }
    const float restY = player->position().y;
    bool waiting = false;  // a press is on its way
    int still = 0;
    std::vector<double> latencies;
    const auto end = Wall::now() + std::chrono::duration<double>(seconds);
    loop.afterFrame = [&] {
        const auto now = Wall::now();
        if (now >= end) {
            SDL_Event stop{};
            stop.type = SDL_QUIT;
            SDL_PushEvent(&stop);
        }
        if (!player) {  // the run ended after all: what was measured stands
            SDL_Event stop{};
            stop.type = SDL_QUIT;
            SDL_PushEvent(&stop);
            return;
        }
        auto* body = player->getComponent<RigidBody>();
        if (waiting) {
            if (player->position().y > restY + 1e-3f) {
                std::lock_guard lock(mutex);
                latencies.push_back(ms(now - pressedAt));
                waiting = false;
            }
            return;
        }
        // Ask for the next press once the player has stood still for half a second.
        still = std::abs(body->velocity().y) < 1e-3f && std::abs(player->position().y - restY) < 0.02f
                    ? still + 1
                    : 0;
        if (still < 30) return;
        still = 0;
        waiting = true;
        std::lock_guard lock(mutex);
        wanted = true;
        wake.notify_one();
    };
    loop.runWindowed();
    {
        std::lock_guard lock(mutex);
        quit = true;
        wake.notify_one();
    }
    finger.join();
    if (latencies.empty()) {
        std::printf("taps: no press moved the player\n");
        return;
    }
    std::printf(
        "taps      renderer %-9s %zu presses: press to the presented first motion median %6.2f ms"
        "   p90 %6.2f   max %6.2f\n",
        game.rendererName(), latencies.size(), percentile(latencies, 0.5), percentile(latencies, 0.9),
        *std::max_element(latencies.begin(), latencies.end()));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "all";
    const double seconds = argc > 2 ? std::max(2.0, std::atof(argv[2])) : 60.0;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER,
                std::getenv("SDL_RENDER_DRIVER") ? std::getenv("SDL_RENDER_DRIVER") : "software");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    const auto dataDir = bench::freshDataDir("windowed");
    std::printf("video driver %s\n", SDL_GetCurrentVideoDriver());
    if (mode == "all" || mode == "pacing") {
        pacing(true, true, seconds, dataDir);
        pacing(false, true, seconds, dataDir);
        pacing(true, false, seconds, dataDir);
    }
    if (mode == "all" || mode == "taps") taps(std::min(seconds, 30.0), dataDir);
    std::filesystem::remove_all(dataDir);
    SDL_Quit();
    return 0;
}
