#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace dj {

// The width of a portrait phone's screen (9:16) that fits in `size` pixels:
// the unit that the desktop's stand-in services lay their sheets and overlays
// out in, so they look the same on a tall window and on a wide one.
inline float portraitUnit(Vec2 size) {
    return std::min(size.x, size.y * 9.0f / 16.0f);
}

}  // namespace dj
