#pragma once

#include <algorithm>

namespace dj::ui {

// One step of a critically damped spring from `current` towards `target`
// (Game Programming Gems 4, 1.10); `speed` carries over between steps. Never
// overshoots.
inline float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    if ((target > current) == (result > target)) {
        result = target;
        speed = 0.0f;
    }
    return result;
}

}  // namespace dj::ui
