#pragma once

#include <algorithm>

#include "engine/core/Math.h"
#include "game/core/Tuning.h"

// Where a landing's labels stand, so that they cover neither the character,
// who jumps straight up from the platform, nor each other: the timing label
// under the platform landed on, the combo label beside the character, on the
// side of the view with room for it.
namespace dj::labelplaces {

// From the platform's middle to the character's drawing.
inline constexpr float kCharacterHalfWidth = tuning::kPlayerSprite.x * 0.5f;
inline constexpr float kCharacterMiddle = 0.79f;
inline constexpr float kGap = 0.12f;  // between a label and the character
// The timing label's middle under the platform: below its drawing, above the
// platform one step down.
inline constexpr float kTimingBelow = 0.95f;

inline Vec2 timing(Vec2 platform) {
    return {platform.x, platform.y - kTimingBelow};
}

// `halfWidth` is half the label's widest, its pop and drift included.
inline Vec2 combo(Vec2 platform, float halfWidth, float viewLeft, float viewRight) {
    const float reach = kCharacterHalfWidth + kGap + halfWidth;
    const float right = platform.x + reach, left = platform.x - reach;
    const bool rightFits = right + halfWidth <= viewRight;
    const bool leftFits = left - halfWidth >= viewLeft;
    const float roomRight = viewRight - platform.x, roomLeft = platform.x - viewLeft;
    const float x = rightFits || (!leftFits && roomRight >= roomLeft) ? right : left;
    return {x, platform.y + kCharacterMiddle};
}

}  // namespace dj::labelplaces
