#include "app/FrameLoop.h"

#include <csignal>
#include <string>

#include "app/FramePacer.h"
#include "app/TapPlaces.h"
#include "app/UiTreeFile.h"
#include "backends/sdl/SdlEvents.h"
#include "backends/sdl/SdlSurface.h"
#include "engine/audio/AudioBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/World.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalNotificationService.h"
#include "engine/services/LocalReviewService.h"

namespace dj {

namespace {
volatile std::sig_atomic_t stopSignal = 0;

// While the game stands still (waiting for play, paused, behind the continue
// offer) only its menus move: a frame in every few of the display's is enough.
constexpr int kFrozenDivisor = 3;

// The pacer's clock for a window: a long sleep ends early when an event
// comes, so that a tap on a slowed-down screen shows at once.
class EventWakingClock : public FramePacer::Clock {
  public:
    bool wakeOnEvent = false;
    double now() override { return steady_.now(); }
    void sleepUntil(double when) override {
        constexpr double kPreciseTail = 0.002;  // the last of it slept precisely
        if (wakeOnEvent) {
            const double left = when - now() - kPreciseTail;
            if (left > 0.001 && SDL_WaitEventTimeout(nullptr, static_cast<int>(left * 1000.0)) == 1) return;
        }
        steady_.sleepUntil(when);
    }

  private:
    FramePacer::Clock& steady_ = FramePacer::systemClock();
};

extern "C" void noteStopSignal(int signal) {
    stopSignal = signal;
}
}  // namespace

// The handlers for SIGINT and SIGTERM while the loop lives; the ones from
// before (SDL's, or the default) come back after it.
struct FrameLoop::SignalWatch {
    static constexpr int kSignals[] = {SIGINT, SIGTERM};
    struct sigaction previous[2]{};

    SignalWatch() {
        stopSignal = 0;
        struct sigaction watch {};
        watch.sa_handler = noteStopSignal;
        watch.sa_flags = SA_RESTART;
        sigemptyset(&watch.sa_mask);
        for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &watch, &previous[i]);
    }
    ~SignalWatch() {
        for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &previous[i], nullptr);
    }
};

FrameLoop::FrameLoop(World& world, RenderBackend& target, SceneRenderer& renderer, const Options& options)
    : world_(world),
      target_(target),
      renderer_(renderer),
      options_(options),
      signals_(std::make_unique<SignalWatch>()) {
    world_.onDraw = [this](World& w) { draw(w); };
}

FrameLoop::~FrameLoop() {
    world_.onDraw = nullptr;
}

bool FrameLoop::stopSignalled() {
    const int signal = stopSignal;
    if (signal == 0) return false;
    if (running_) world_.log().info(std::string("stopped by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
    running_ = false;
    return true;
}

void FrameLoop::draw(World& world) {
    const bool lastFrame =
        options_.frames >= 0 && world.clock().frameCount == static_cast<std::uint64_t>(options_.frames);
    const bool shotDue = !options_.screenshot.empty() && lastFrame;
    const bool treeDue = !options_.uiTree.empty() && lastFrame && !treeWritten_;
    if (!drawEveryFrame_ && !shotDue && !treeDue) return;
    target_.beginFrame(SceneRenderer::clearColor(world_));
    renderer_.draw(world, target_);
    drawServices();
    if (treeDue) writeUiTree();
    // Read back before it is shown, written once the frame is over.
    if (shotDue && !shotWritten_) {
        shot_ = target_.capture();
        shotWritten_ = shotPending_ = true;
    }
    target_.endFrame();
}

// The review sheet over the ads over the game.
void FrameLoop::drawServices() {
    if (ads_) ads_->draw(target_);
    if (review_) review_->draw(target_);
}

// A press a service takes (the review sheet, a playing video, the banner)
// never reaches the game, and neither does its release.
void FrameLoop::note(RecordedInput::Kind kind, Vec2 at) {
    if (onInput) onInput({world_.clock().frameCount, kind, at});
}

void FrameLoop::replayInput(const RecordedInput& input) {
    using Kind = RecordedInput::Kind;
    switch (input.kind) {
        case Kind::Press:
            press(input.at);
            break;
        case Kind::Release:
            release();
            break;
        case Kind::Move:
            world_.input().move(input.at);
            break;
        case Kind::Back:
            back();
            break;
        case Kind::Resize:
            world_.screen().setSize(input.at);
            break;
    }
}

void FrameLoop::press(Vec2 position) {
    note(RecordedInput::Kind::Press, position);
    pressDown_ = true;
    pressTaken_ = (review_ && review_->pointerPressed(position, target_.size())) ||
                  (ads_ && ads_->pointerPressed(position, target_.size()));
    if (!pressTaken_) world_.input().press(position);
}

void FrameLoop::release() {
    note(RecordedInput::Kind::Release);
    pressDown_ = false;
    const bool reviewTook = review_ && review_->pointerReleased();
    const bool adsTook = ads_ && ads_->pointerReleased();
    if (!reviewTook && !adsTook && !pressTaken_) world_.input().release();
    pressTaken_ = false;
}

// The back key closes the review sheet if it is up; a playing video ignores
// it, as it ignores every press but its skip button; otherwise the game has it.
void FrameLoop::back() {
    note(RecordedInput::Kind::Back);
    if (review_ && review_->backPressed()) return;
    if (ads_ && ads_->videoPlaying()) return;
    world_.input().pressBack();
}

void FrameLoop::step(double delta) {
    if (frameTime) delta = frameTime(delta);
    if (beforeFrame) beforeFrame();
    if (ads_) ads_->tick(delta);
    if (review_) review_->tick(delta);
    if (notifications_) notifications_->tick(delta);
    world_.frame(delta);
    if (afterFrame) afterFrame();
    writeShot();
}

void FrameLoop::tap(Vec2 position) {
    press(position);
    release();
}

// Each tap where its entry says: on a named element (skipped, with a line in
// the log, while the element is not on the screen), at a point of the
// reference canvas, or in the middle.
void FrameLoop::feedTaps() {
    const double frame = static_cast<double>(world_.clock().frameCount);
    while (nextTap_ < options_.taps.size() && options_.taps[nextTap_].frame <= frame) {
        const ScriptedTap& t = options_.taps[nextTap_++];
        if (!t.element.empty()) {
            SceneObject* element = namedElement(world_, t.element);
            if (!element) {
                world_.log().error("tap at frame " + std::to_string(world_.clock().frameCount) + ": " +
                                   t.element + " is not on the screen");
                continue;
            }
            tap(elementCentre(*element));
        } else if (t.at) {
            tap(referenceCanvasPoint(world_, *t.at));
        } else {
            tap(target_.size() * 0.5f);
        }
    }
}

bool FrameLoop::done() const {
    return finished && finished();
}

void FrameLoop::writeShot() {
    if (!shotPending_) return;
    shotPending_ = false;
    std::string error = "cannot read the frame back";
    shotOk_ = !shot_.rgba.empty() && writePng(shot_, options_.screenshot, error);
    if (!shotOk_) world_.log().error("cannot write " + options_.screenshot + ": " + error);
    shot_ = {};
}

// A run that ends before its screenshot frame (a closed window, --frames 0)
// still saves what the world looks like at the end.
bool FrameLoop::finish() {
    if (!options_.screenshot.empty() && !shotWritten_) {
        target_.beginFrame(SceneRenderer::clearColor(world_));
        renderer_.draw(world_, target_);
        drawServices();
        shotOk_ = target_.savePng(options_.screenshot);
        shotWritten_ = true;
        target_.endFrame();
    }
    if (!options_.uiTree.empty() && !treeWritten_) writeUiTree();
    return shotOk_;
}

void FrameLoop::writeUiTree() {
    treeWritten_ = true;
    if (!writeGameUiTree(world_, target_, options_.uiTree)) {
        world_.log().error("cannot write " + options_.uiTree);
        shotOk_ = false;
    }
}

bool FrameLoop::runHeadless() {
    drawEveryFrame_ = false;
    // Without --frames: 600 frames, or no limit when --runs ends the session.
    const long frames = options_.frames >= 0 ? options_.frames : options_.runs > 0 ? -1 : 600;
    for (long frame = 0; (frames < 0 || frame < frames) && !stopSignalled(); ++frame) {
        feedTaps();
        step(options_.fixedDt);
        if (done()) break;
    }
    return finish();
}

void FrameLoop::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) lastFrameAt_ = -1.0;
    if (audio_) audio_->setSuspended(paused);
}

void FrameLoop::handle(const SDL_Event& event) {
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    const AppEvent e =
        translateEvent(event, {static_cast<float>(ww), static_cast<float>(wh)}, target_.size());
    using Kind = AppEvent::Kind;
    const bool fromUser =
        e.kind == Kind::Press || e.kind == Kind::Release || e.kind == Kind::Move || e.kind == Kind::Back;
    if (fromUser && !userInput) return;
    switch (e.kind) {
        case Kind::Press:
            press(e.keyed ? world_.input().pointerPosition() : e.position);
            break;
        case Kind::Release:
            release();
            break;
        case Kind::Move:
            if (pressDown_) note(RecordedInput::Kind::Move, e.position);
            world_.input().move(e.position);
            break;
        case Kind::Back:
            back();
            break;
        case Kind::Quit:
            running_ = false;
            break;
        case Kind::Pause:
            setPaused(true);
            break;
        case Kind::Resume:
            setPaused(false);
            break;
        case Kind::ToggleFullscreen:
            if (window_) {
                const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            break;
        case Kind::Resized:
            // A replay keeps the recorded screen's size.
            if (!userInput) break;
            note(RecordedInput::Kind::Resize, target_.size());
            world_.screen().setSize(target_.size());
            break;
        case Kind::None:
            break;
    }
}

bool FrameLoop::runWindowed() {
    drawEveryFrame_ = true;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const auto seconds = [&](Uint64 ticks) {
        return static_cast<double>(ticks) / static_cast<double>(frequency);
    };
    // With vsync the display sets the pace, unless presenting turns out not
    // to wait; without, the loop keeps to the cap.
    SDL_DisplayMode mode{};
    const bool knownRate = window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0;
    EventWakingClock clock;
    FramePacer pacer(clock, vsync_ && knownRate ? mode.refresh_rate : options_.fpsCap, vsync_);
    Uint64 last = SDL_GetPerformanceCounter();
    while (running_ && !stopSignalled() &&
           (options_.frames < 0 || world_.clock().frameCount < static_cast<std::uint64_t>(options_.frames))) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (!running_) break;
        if (paused_) {
            // The clock stands still: wait for the window to come back, and do
            // not count the wait as game time.
            if (SDL_WaitEventTimeout(&event, 100)) handle(event);
            last = SDL_GetPerformanceCounter();
            pacer.restart();
            continue;
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        const double delta = seconds(start - last);
        last = start;
        feedTaps();
        step(delta);
        if (done()) break;
        const bool frozen = world_.clock().timeScale == 0.0f;
        clock.wakeOnEvent = frozen;
        pacer.slowDown(frozen ? kFrozenDivisor : 1);
        const bool wasPacing = pacer.pacing();
        pacer.framePresented();
        if (pacer.pacing() && !wasPacing)
            world_.log().info("frames are presented off the display's rate: the loop paces itself");
    }
    return finish();
}

void FrameLoop::pumpEvents() {
    SDL_Event event;
    while (running_ && SDL_PollEvent(&event)) handle(event);
}

bool FrameLoop::frameAt(double now) {
    if (!running_) return false;
    drawEveryFrame_ = true;
    pumpEvents();
    if (options_.frames >= 0 && world_.clock().frameCount >= static_cast<std::uint64_t>(options_.frames))
        running_ = false;
    if (!running_) {
        finish();
        return false;
    }
    if (paused_) return true;
    const double delta = lastFrameAt_ < 0.0 ? options_.fixedDt : now - lastFrameAt_;
    lastFrameAt_ = now;
    feedTaps();
    step(delta);
    if (done()) {
        running_ = false;
        finish();
        return false;
    }
    return true;
}

}  // namespace dj
