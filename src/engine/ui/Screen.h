#pragma once

#include "engine/core/Math.h"

namespace dj::ui {

// The size in pixels of the window that stands in for the phone's screen. The
// UI lays out its canvases and maps pointer positions (window pixels, y down)
// through it. The app sets it when the window opens or is resized; drawUi keeps
// it equal to the size of the target it draws on. The default matches the
// headless window of the test fixtures.
class Screen {
  public:
    static Vec2 size() { return size_; }
    static float width() { return size_.x; }
    static float height() { return size_.y; }
    static void setSize(Vec2 pixels) {
        if (pixels.x > 0.0f && pixels.y > 0.0f) size_ = pixels;
    }

  private:
    static inline Vec2 size_{540.0f, 960.0f};
};

}  // namespace dj::ui
