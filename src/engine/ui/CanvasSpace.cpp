/*
 * Both overloads of fit hand their rectangles to fitIn, which derives the scale, canvas size and
 * safe area.
 */
#include "engine/ui/CanvasSpace.h"

#include <algorithm>

#include "engine/device/Screen.h"

namespace dj::ui {

namespace {

CanvasSpace fitIn(Vec2 screenPixels, const Rect& column, const Rect& safe, Vec2 reference) {
    CanvasSpace space;
    const Vec2 safeSize = safe.size();
    // An empty safe area or reference would give a zero scale or a division by zero, so the
    // default mapping is returned.
    if (safeSize.x <= 0.0f || safeSize.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return space;
    space.screen = screenPixels;
    space.column = column;
    // A 540x1200 safe area and a 1080x1920 reference give min(0.5, 0.625) = 0.5.
    space.scale = std::min(safeSize.x / reference.x, safeSize.y / reference.y);
    space.size = column.size() / space.scale;
    // toCanvas reads column and scale, so both must be set first.
    space.safe = {space.toCanvas({safe.min.x, safe.max.y}), space.toCanvas({safe.max.x, safe.min.y})};
    return space;
}

}  // namespace

CanvasSpace CanvasSpace::fit(Vec2 screenPixels, Vec2 reference) {
    const Rect whole{{0.0f, 0.0f}, screenPixels};
    return fitIn(screenPixels, whole, whole, reference);
}

CanvasSpace CanvasSpace::fit(const Screen& screen, Vec2 reference) {
    return fitIn(screen.size(), screen.column(), screen.safeArea(), reference);
}

}  // namespace dj::ui
