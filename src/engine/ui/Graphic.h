#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Component.h"

namespace dj::ui {

// Where and how one element is drawn this frame, worked out by drawUi.
struct UiDrawState {
    PixelRect rect;              // the element's rectangle in target pixels
    float pixelsPerUnit = 1.0f;  // target pixels per own unit (canvas scale, object scales, press scale)
    Color tint;                  // multiplies the element's colour (a button's state)
};

// Something a canvas draws in its object's rectangle: an Image or a Text. With
// raycastTarget set it is hit by pointer casts, even where it is transparent.
class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget = true;

    virtual void draw(RenderBackend& target, const UiDrawState& state) const = 0;
};

// Component-wise product, for tints.
constexpr Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace dj::ui
