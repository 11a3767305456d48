#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

namespace dj {

// From `current` toward `target` by at most `maxStep`, exactly onto it when
// it is nearer than that.
inline Vec2 moveTowards(Vec2 current, Vec2 target, float maxStep) {
    const Vec2 d = target - current;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    if (distance <= maxStep || distance == 0.0f) return target;
    return current + d * (maxStep / distance);
}

// The engine's vector equality: points closer than 1e-5 are the same.
inline bool samePoint(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}

// Two end points and the index of the one an object is heading for: each
// step moves it in a straight line toward that point, and on arrival it
// turns for the other.
struct WaypointWalk {
    std::array<Vec2, 2> waypoints{};
    std::int32_t waypointIndex = 0;

    void step(SceneObject& object, float maxStep) {
        const Vec2 target = waypoints[static_cast<std::size_t>(waypointIndex)];
        const Vec2 next = moveTowards(object.position(), target, maxStep);
        object.setPosition(next);
        if (samePoint(object.position(), target)) ++waypointIndex;
        if (waypointIndex == static_cast<std::int32_t>(waypoints.size())) waypointIndex = 0;
    }
};

}  // namespace dj
