#pragma once

#include "engine/core/Math.h"

namespace dj {

class Camera;

// Where a pointer in the window (pixels, y down) lands.
//
// In the world: the main camera's view fills the viewport, the screen's play
// column in window pixels (y down; its aspect is the camera's), so the mapping
// is a plain scale, shift and flip.
Vec2 windowToWorld(const Camera& camera, Vec2 window, const Rect& viewport);
Vec2 worldToWindow(const Camera& camera, Vec2 world, const Rect& viewport);

// On a UI canvas of `reference` resolution: scaled uniformly so that all of the
// reference stays visible, the canvas extended to cover the rest of the window,
// in canvas units with y up from the bottom left (the UI toolkit's CanvasSpace).
Vec2 windowToCanvas(Vec2 window, Vec2 windowSize, Vec2 reference);

}  // namespace dj
