#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <memory>

#include "app/Options.h"
#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "game/replay/Recording.h"

namespace dj {

class World;
class SceneRenderer;
class AudioBackend;
class LocalAdService;
class LocalReviewService;
class LocalNotificationService;

// Drives the World frame by frame and draws it in the World's draw phase.
// Windowed: real time, SDL events as input, paused while minimised or
// unfocused. Headless: the fixed frame time, drawing only the frame that is
// saved, until --frames or --runs ends it. Either way scripted taps land on
// their frames, --screenshot saves the last frame and --ui-tree what it
// shows of the UI, and SIGINT or SIGTERM
// ends the run after the frame under way, as the end of its frames would
// (while a loop runs, it holds both).
class FrameLoop {
  public:
    FrameLoop(World& world, RenderBackend& target, SceneRenderer& renderer, const Options& options);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    void setWindow(SDL_Window* window) { window_ = window; }
    void setAudio(AudioBackend* audio) { audio_ = audio; }
    // Whether presenting waits for the display; if not, the loop caps the rate.
    void setVsync(bool synced) { vsync_ = synced; }
    // The ad service ticks in real time, draws over the game and takes the
    // presses that land on it.
    void setAds(LocalAdService* ads) { ads_ = ads; }
    // The review service likewise; its sheet, while up, lies over everything
    // and takes every press and the back key.
    void setReview(LocalReviewService* review) { review_ = review; }
    // The notification service delivers what comes due while the game runs.
    void setNotifications(LocalNotificationService* notifications) { notifications_ = notifications; }
    // Called around every frame of the world, in both modes.
    std::function<void()> beforeFrame;
    std::function<void()> afterFrame;
    // Asked after every frame; true ends the loop (as the end of --frames does).
    std::function<bool()> finished;
    // Told of every input that reaches the loop (a press a service takes too),
    // with the frame it lands on; moves only while pressed.
    std::function<void(const RecordedInput&)> onInput;
    // Turns the measured time of each frame into the time the world steps by.
    std::function<double(double)> frameTime;
    // False: the window's presses, moves and back key are ignored (a replay
    // feeds its own through replayInput); closing it still ends the loop.
    bool userInput = true;
    // An input of a recording, as it reached the loop then.
    void replayInput(const RecordedInput& input);

    // A press and release at a window pixel, as a finger's: a service that
    // lies over the game there takes it, otherwise the game's input has it.
    void tap(Vec2 position);

    // False when the screenshot could not be written.
    bool runHeadless();
    bool runWindowed();

    // The windowed loop a frame at a time, for a host that calls back once a
    // display frame and must never be kept waiting (a browser's animation
    // frame): the events that came, then, unless paused, the scripted taps
    // and the world's frame. `now` in seconds of a steady clock; the first
    // frame, and the first after a pause, take the fixed frame time. False
    // once the loop has ended (the window closed, --frames, finished()), with
    // the screenshot then written; ok() says whether it could be.
    bool frameAt(double now);
    // Handles the events that came, between frames: a host whose frames stop
    // while it is hidden pauses at once.
    void pumpEvents();
    bool ok() const { return shotOk_; }

    bool paused() const { return paused_; }

  private:
    struct SignalWatch;
    // True once SIGINT or SIGTERM came; logs which.
    bool stopSignalled();
    void draw(World& world);
    void feedTaps();
    bool done() const;
    void handle(const SDL_Event& event);
    void setPaused(bool paused);
    void press(Vec2 position);
    void release();
    void back();
    void drawServices();
    void step(double delta);
    void writeShot();
    bool finish();
    void writeUiTree();

    World& world_;
    RenderBackend& target_;
    SceneRenderer& renderer_;
    const Options& options_;
    SDL_Window* window_ = nullptr;
    AudioBackend* audio_ = nullptr;
    LocalAdService* ads_ = nullptr;
    LocalReviewService* review_ = nullptr;
    LocalNotificationService* notifications_ = nullptr;
    void note(RecordedInput::Kind kind, Vec2 at = {});
    bool pressTaken_ = false;
    bool pressDown_ = false;
    std::size_t nextTap_ = 0;
    bool running_ = true;
    bool paused_ = false;
    bool drawEveryFrame_ = true;
    bool vsync_ = false;
    bool shotWritten_ = false;  // the frame for the screenshot was read back
    bool shotPending_ = false;  // and is to be written
    bool shotOk_ = true;
    bool treeWritten_ = false;   // --ui-tree's file
    double lastFrameAt_ = -1.0;  // frameAt()'s last frame; negative: none since a pause
    std::unique_ptr<SignalWatch> signals_;
    Image shot_;
};

}  // namespace dj
