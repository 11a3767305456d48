// The runner as a whole: the headless run writes its screenshot, and the
// windowed loop (on SDL's dummy video driver) turns events into input, keeps
// presses that end within a frame and stops the clock while minimised.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "app/App.h"
#include "app/FrameLoop.h"
#include "app/UiOverlay.h"
#include "backends/sdl/SdlRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/services/LocalReviewService.h"
#include "game/core/GameSession.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/SaveFile.h"
#include "support/EngineFixture.h"

namespace dj {
namespace {

namespace fs = std::filesystem;

Vec2 pngSize(const fs::path& path) {
    SDL_Surface* s = IMG_Load(path.string().c_str());
    if (!s) return {};
    const Vec2 size{static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
    return size;
}

class RunTest : public testing::EngineFixture {
  protected:
    GameSession session;
};

TEST_F(RunTest, HeadlessRunsWriteTheLastFrameAtTheWindowSize) {
    struct Case {
        const char* scene;
        long frames;
        int width, height;
    };
    for (const Case& c :
         {Case{"Gallery", 3, 540, 960}, Case{"", 2, 360, 640}, Case{"Gallery", 0, 300, 500}}) {
        Options o;
        o.headless = true;
        o.frames = c.frames;
        o.scene = c.scene;
        o.windowWidth = c.width;
        o.windowHeight = c.height;
        o.dataDir = dataDir.string();
        o.screenshot = (dataDir / ("shot-" + std::to_string(c.frames) + ".png")).string();
        EXPECT_EQ(runApp(o), 0);
        EXPECT_EQ(pngSize(o.screenshot), (Vec2{static_cast<float>(c.width), static_cast<float>(c.height)}));
    }
    Options unknown;
    unknown.headless = true;
    unknown.scene = "NoSuchScene";
    unknown.dataDir = dataDir.string();
    EXPECT_EQ(runApp(unknown), 2);
}

// The prompt opened by --rate-me and answered by scripted taps once the
// loading screen has gone, one on its fifth star by name and one where its
// submit button lies on the reference canvas: the answer is saved.
TEST_F(RunTest, TheRatePromptOpensOnRequestAndScriptedTapsAnswerIt) {
    Options o;
    o.headless = true;
    o.frames = 160;
    o.dataDir = dataDir.string();
    o.rateMe = true;
    o.reviewMode = "error";
    o.taps = {{120.0, std::nullopt, "Star_5"}, {130.0, Vec2{756.0f, 1309.0f}, ""}};
    ASSERT_EQ(runApp(o), 0);
    const auto bytes = nrbf::readFile((dataDir / "GameProgress.dat").string());
    ASSERT_TRUE(bytes) << "the answer was saved";
    EXPECT_EQ(nrbf::decodeProgress(bytes.value()).value().rateMeCount, 5);
}

TEST_F(RunTest, TheDefaultSceneIsTheGamesOnceItExists) {
    registerAllScenes(world, session);
    EXPECT_TRUE(world.hasScene("Gallery"));
    EXPECT_STREQ(defaultScene(world), world.hasScene("GameScene") ? "GameScene" : "Gallery");
}

// Counts what the pointer did, frame by frame.
class PointerProbe : public Component {
  public:
    int downs = 0;
    int ups = 0;
    int backs = 0;
    Vec2 lastDown;

  protected:
    void update() override {
        const Input& input = world().input();
        if (input.pointerDown()) {
            ++downs;
            lastDown = input.pointerPosition();
        }
        ups += input.pointerUp();
        backs += input.backDown();
    }
};

// Remembers whether the app asked the sound to stop.
class SuspendProbe : public SilentAudio {
  public:
    void setSuspended(bool suspended) override {
        suspended_ = suspended;
        if (suspended) ++suspensions;
    }
    bool suspended_ = false;
    int suspensions = 0;
};

class WindowedLoopTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 540, 960, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        target = SdlRenderBackend::forWindow(window, false, {});
        ASSERT_TRUE(target) << SDL_GetError();
        // The dummy driver shows and hides the new window; the test makes its own events.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        world.setAudio(&sound);
        probe = &world.createObject("Probe").addComponent<PointerProbe>();
    }
    void TearDown() override {
        target.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        EngineFixture::TearDown();
    }
    void push(Uint32 type, int x = 0, int y = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void pushWindow(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    void run(long frames) {
        options.frames = static_cast<long>(world.clock().frameCount) + frames;
        FrameLoop loop(world, *target, renderer, options);
        loop.setWindow(window);
        loop.setAudio(&sound);
        loop.setReview(&review);
        loop.runWindowed();
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderBackend> target;
    SceneRenderer renderer;
    SuspendProbe sound;
    LocalReviewService review;
    Options options;
    PointerProbe* probe = nullptr;
};

TEST_F(WindowedLoopTest, APressReleasedBeforeTheNextFrameStillCounts) {
    run(1);
    push(SDL_MOUSEBUTTONDOWN, 100, 200);
    push(SDL_MOUSEBUTTONUP, 100, 200);
    SDL_Event space{};
    space.type = SDL_KEYDOWN;
    space.key.keysym.sym = SDLK_SPACE;
    run(1);
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 1);
    EXPECT_EQ(probe->lastDown, (Vec2{100, 200}));
    // The space key presses where the pointer is.
    SDL_PushEvent(&space);
    run(1);
    EXPECT_EQ(probe->downs, 2);
    EXPECT_EQ(probe->lastDown, (Vec2{100, 200}));
    EXPECT_TRUE(world.input().pointerHeld());
}

void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

// Esc is the game's back key, unless the review sheet is up: the sheet then
// takes it, and every press, and closes.
TEST_F(WindowedLoopTest, TheBackKeyAndPressesGoToTheReviewSheetWhileItIsUp) {
    run(1);
    pushKey(SDLK_ESCAPE);
    run(1);
    EXPECT_EQ(probe->backs, 1);

    ReviewInfo info;
    review.requestReviewFlow([&](const ReviewRequestResult& r) { info = *r.info; });
    review.tick(1.0);
    review.launchReviewFlow(info);
    ASSERT_TRUE(review.sheetShown());
    pushKey(SDLK_ESCAPE);
    run(1);
    EXPECT_EQ(probe->backs, 1);
    EXPECT_FALSE(review.sheetShown());
    EXPECT_EQ(review.dismissals(), 1);

    review.requestReviewFlow([&](const ReviewRequestResult& r) { info = *r.info; });
    review.tick(1.0);
    review.launchReviewFlow(info);
    review.tick(1.0);  // all the way in
    const PixelRect star = LocalReviewService::layout(target->size()).stars[3];
    push(SDL_MOUSEBUTTONDOWN, static_cast<int>(star.center().x), static_cast<int>(star.center().y));
    push(SDL_MOUSEBUTTONUP, static_cast<int>(star.center().x), static_cast<int>(star.center().y));
    run(1);
    EXPECT_EQ(probe->downs, 0);
    EXPECT_EQ(probe->ups, 0);
    EXPECT_EQ(review.sheetRating(), 4);
}

// An interrupt (Ctrl-C) ends a headless run that has no frame limit, as
// closing the window ends a windowed one, so that its summary is printed.
TEST_F(WindowedLoopTest, AnInterruptEndsAHeadlessRunWithoutAFrameLimit) {
    options.runs = 5;  // no frame limit; no run ever ends here
    FrameLoop loop(world, *target, renderer, options);
    loop.beforeFrame = [&] {
        if (world.clock().frameCount == 10) std::raise(SIGINT);
    };
    loop.finished = [&] { return world.clock().frameCount >= 1000; };  // a stop for the test only
    loop.runHeadless();
    EXPECT_EQ(world.clock().frameCount, 11u);
}

Uint32 restore(Uint32, void*) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
    return 0;
}

TEST_F(WindowedLoopTest, AMinimisedWindowStopsTheClockAndTheSound) {
    run(1);
    const double before = world.clock().realTime;
    const Uint64 wallStart = SDL_GetTicks64();
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    SDL_AddTimer(300, restore, nullptr);
    run(2);
    const double wall = static_cast<double>(SDL_GetTicks64() - wallStart) / 1000.0;
    EXPECT_GE(wall, 0.29);
    EXPECT_LT(world.clock().realTime - before, 0.2);  // the 0.3 s away did not count
    EXPECT_EQ(sound.suspensions, 1);
    EXPECT_FALSE(sound.suspended_);
}

// SIGINT and SIGTERM end a run after the frame under way, headless or
// windowed, however many frames were asked for.
TEST_F(WindowedLoopTest, StopSignalsEndTheRunCleanly) {
    auto offscreen = SdlRenderBackend::offscreen(54, 96, {});
    ASSERT_TRUE(offscreen);
    for (const int signal : {SIGTERM, SIGINT}) {
        for (const bool headless : {true, false}) {
            SCOPED_TRACE(std::string(signal == SIGTERM ? "SIGTERM" : "SIGINT") +
                         (headless ? " headless" : " windowed"));
            world.log().clear();
            const std::uint64_t start = world.clock().frameCount;
            options.frames = 1'000'000'000;
            FrameLoop loop(world, headless ? *offscreen : *target, renderer, options);
            loop.setWindow(headless ? nullptr : window);
            loop.beforeFrame = [&] {
                if (world.clock().frameCount == start + 3) std::raise(signal);
            };
            EXPECT_TRUE(headless ? loop.runHeadless() : loop.runWindowed());
            EXPECT_EQ(world.clock().frameCount, start + 4);
            EXPECT_TRUE(world.log().contains(signal == SIGTERM ? "stopped by SIGTERM" : "stopped by SIGINT",
                                             LogLevel::Info));
        }
    }
}

}  // namespace
}  // namespace dj
