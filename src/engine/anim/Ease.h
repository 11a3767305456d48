/*
 * Shapes a progress value and applies it: the result of ease can be passed as the t of lerp. ease
 * clamps its input to 0..1 but lerp does not clamp t, so the overshoot of OutBack carries a lerp
 * past b.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace dj {

// Easing curves: t in 0..1 to progress, 0 at 0 and 1 at 1 (OutBack overshoots).
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutBack, Step };

inline float ease(Ease curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(t * 3.14159265358979f);
        case Ease::OutBack: {
            constexpr float c = 1.70158f;
            const float u = t - 1.0f;
            // With u = t - 1 this gives 1 - (c + 1) + c = 0 at t = 0, and it peaks near 1.1 at
            // about t = 0.58.
            return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
        }
        case Ease::Step:
            return t < 1.0f ? 0.0f : 1.0f;
    }
    return t;
}

inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

}  // namespace dj
