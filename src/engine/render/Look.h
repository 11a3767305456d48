#pragma once

#include "engine/core/Math.h"

namespace dj {

// A change to how a sprite or text is drawn, on top of its object's transform:
// animation looks set it every frame, so they never fight the game over the
// object's position or scale.
struct Look {
    Vec2 offset;             // world units, along the world's axes
    Vec2 scale{1.0f, 1.0f};  // about the drawing's centre
    float rotation = 0.0f;   // degrees, counter-clockwise
    float alpha = 1.0f;      // multiplies the colour's alpha
    Color tint{};            // multiplies the colour, alpha included
    constexpr bool operator==(const Look&) const = default;
};

}  // namespace dj
