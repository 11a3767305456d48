#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace dj {
class Screen;
}

namespace dj::ui {

// How canvas units map to window pixels. A canvas covers the screen's play
// column; the reference resolution is scaled uniformly by the largest factor
// at which all of it fits in the safe area, and the canvas grows in the other
// direction to cover the whole column. Canvas units: origin at the column's
// bottom left, y up. The root of a UI tree lies on the safe area.
struct CanvasSpace {
    static constexpr Vec2 kReference{1080.0f, 1920.0f};

    Vec2 screen{1080.0f, 1920.0f};                  // window pixels
    Rect column{{0.0f, 0.0f}, {1080.0f, 1920.0f}};  // window pixels, y down
    float scale = 1.0f;                             // window pixels per canvas unit
    Vec2 size{1080.0f, 1920.0f};                    // the column in canvas units
    Rect safe{{0.0f, 0.0f}, {1080.0f, 1920.0f}};    // the safe area in canvas units

    // The whole window, all of it safe.
    static CanvasSpace fit(Vec2 screenPixels, Vec2 reference = kReference);
    static CanvasSpace fit(const Screen& screen, Vec2 reference = kReference);

    Vec2 toScreen(Vec2 canvas) const {
        return {column.min.x + canvas.x * scale, column.max.y - canvas.y * scale};
    }
    Vec2 toCanvas(Vec2 window) const {
        return {(window.x - column.min.x) / scale, (column.max.y - window.y) / scale};
    }
    PixelRect toScreen(const Rect& canvas) const {
        const Vec2 topLeft = toScreen(Vec2{canvas.min.x, canvas.max.y});
        return {topLeft.x, topLeft.y, (canvas.max.x - canvas.min.x) * scale,
                (canvas.max.y - canvas.min.y) * scale};
    }
    // The column, in window pixels.
    PixelRect columnPixels() const {
        return {column.min.x, column.min.y, column.max.x - column.min.x, column.max.y - column.min.y};
    }
};

}  // namespace dj::ui
