#pragma once

#include "engine/core/Math.h"

namespace dj {

// The size in pixels of the window that stands in for the phone's screen, and
// its shape. Each World has one: its cameras see as wide as the screen's
// aspect, and its canvases lay out and map pointer positions (window pixels,
// y down) through its size. The app sets it when the window opens or is
// resized; the scene renderer and drawUi keep it equal to the size of the
// target they draw on. The default is the headless window of the runner.
class Screen {
  public:
    Vec2 size() const { return size_; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    // Width / height.
    float aspect() const { return size_.x / size_.y; }
    // A size with no area is ignored.
    void setSize(Vec2 pixels) {
        if (pixels.x > 0.0f && pixels.y > 0.0f) size_ = pixels;
    }

  private:
    Vec2 size_{540.0f, 960.0f};
};

}  // namespace dj
