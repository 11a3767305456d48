#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace dj::ui {

// How canvas units map to window pixels. The reference resolution is scaled
// uniformly by min(screen.x / ref.x, screen.y / ref.y), so all of it stays
// visible, and the canvas grows in the other direction to cover the whole
// window. Canvas units: origin at the window's bottom left, y up.
struct CanvasSpace {
    static constexpr Vec2 kReference{1080.0f, 1920.0f};

    Vec2 screen{1080.0f, 1920.0f};  // window pixels
    float scale = 1.0f;             // window pixels per canvas unit
    Vec2 size{1080.0f, 1920.0f};    // the window in canvas units

    static CanvasSpace fit(Vec2 screenPixels, Vec2 reference = kReference);

    Vec2 toScreen(Vec2 canvas) const { return {canvas.x * scale, screen.y - canvas.y * scale}; }
    Vec2 toCanvas(Vec2 window) const { return {window.x / scale, (screen.y - window.y) / scale}; }
    PixelRect toScreen(const Rect& canvas) const {
        return {canvas.min.x * scale, screen.y - canvas.max.y * scale, (canvas.max.x - canvas.min.x) * scale,
                (canvas.max.y - canvas.min.y) * scale};
    }
};

}  // namespace dj::ui
