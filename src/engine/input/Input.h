#pragma once

#include "engine/core/Math.h"

namespace dj {

// The primary pointer (a finger, the mouse or the space key) and the back key
// (a phone's back button, Esc on the desktop). Events arrive at any time;
// beginFrame latches them, so a press released within one frame still counts
// as "went down in this frame". Positions are in window pixels, y down.
class Input {
  public:
    void press(Vec2 windowPosition) {
        position_ = windowPosition;
        ++pressesSinceFrame_;
        held_ = true;
    }
    void release() {
        held_ = false;
        ++releasesSinceFrame_;
    }
    void move(Vec2 windowPosition) { position_ = windowPosition; }
    void pressBack() { ++backsSinceFrame_; }

    void beginFrame() {
        downTaken_ = false;
        down_ = pressesSinceFrame_ > 0;
        up_ = releasesSinceFrame_ > 0;
        back_ = backsSinceFrame_ > 0;
        pressesSinceFrame_ = 0;
        releasesSinceFrame_ = 0;
        backsSinceFrame_ = 0;
    }

    bool pointerDown() const { return down_; }  // went down in this frame
    // The press of this frame went to a control of the UI, which took it: it
    // is nobody else's (the UI's event system says so when it delivers it).
    void takePointerDown() { downTaken_ = down_; }
    bool pointerDownTaken() const { return downTaken_; }
    bool pointerUp() const { return up_; }  // went up in this frame
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }
    bool backDown() const { return back_; }  // the back key went down in this frame

  private:
    Vec2 position_;
    int pressesSinceFrame_ = 0;
    int releasesSinceFrame_ = 0;
    int backsSinceFrame_ = 0;
    bool down_ = false;
    bool downTaken_ = false;
    bool up_ = false;
    bool held_ = false;
    bool back_ = false;
};

}  // namespace dj
