#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace dj {

// The margins of a screen, in pixels, that notches, rounded corners and the
// system's bars take from it: controls keep out of them, pictures may not.
struct Insets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    constexpr bool operator==(const Insets&) const = default;
};

// The size in pixels of the window that stands in for the phone's screen, and
// its shape. Each World has one: its cameras see the play column, and its
// canvases lay out and map pointer positions (window pixels, y down) in it.
// The app sets it when the window opens or is resized; the scene renderer and
// drawUi keep it equal to the size of the target they draw on. The default is
// the headless window of the runner.
//
// The play column is the window narrowed, where it is wider than the widest
// shape the scene is made for, to that shape, centred: a portrait game in a
// landscape window plays in an upright column with borders at its sides. The
// safe area is the column less the safe insets.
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

    // Width / height of the widest column; 0 (the default) lets it fill the window.
    float widestAspect() const { return widestAspect_; }
    void setWidestAspect(float aspect) { widestAspect_ = std::max(aspect, 0.0f); }
    const Insets& safeInsets() const { return insets_; }
    void setSafeInsets(const Insets& insets) { insets_ = insets; }

    // In window pixels, y down: min is the top left.
    Rect column() const {
        const float width = widestAspect_ > 0.0f ? std::min(size_.x, size_.y * widestAspect_) : size_.x;
        const float left = (size_.x - width) * 0.5f;
        return {{left, 0.0f}, {left + width, size_.y}};
    }
    float columnAspect() const {
        const Vec2 s = column().size();
        return s.x / s.y;
    }
    // The column less the insets; never less than a pixel either way.
    Rect safeArea() const {
        const Rect c = column();
        Rect safe{{std::max(c.min.x, insets_.left), std::max(c.min.y, insets_.top)},
                  {std::min(c.max.x, size_.x - insets_.right), std::min(c.max.y, size_.y - insets_.bottom)}};
        safe.max = {std::max(safe.max.x, safe.min.x + 1.0f), std::max(safe.max.y, safe.min.y + 1.0f)};
        return safe;
    }

  private:
    Vec2 size_{540.0f, 960.0f};
    float widestAspect_ = 0.0f;
    Insets insets_;
};

}  // namespace dj
