/*
 * Fits the reference resolution into the window: 1920 by 1080 pixels give scale 0.5625 and a
 * canvas about 3413 by 1920 units.
 */
#include "engine/ui/CanvasSpace.h"

#include <algorithm>

namespace dj::ui {

CanvasSpace CanvasSpace::fit(Vec2 screenPixels, Vec2 reference) {
    CanvasSpace space;
    // Sizes of zero or less keep the defaults, avoiding division by zero.
    if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f)
        return space;
    space.screen = screenPixels;
    space.scale = std::min(screenPixels.x / reference.x, screenPixels.y / reference.y);
    space.size = screenPixels / space.scale;
    return space;
}

}  // namespace dj::ui
