/*
 * Sets both axes from a sine of the absolute real time, so objects with the same period swell
 * together. It overwrites any other scale, and `period` must not be zero.
 */
#include "game/hud/Pulse.h"

#include <cmath>

#include "engine/scene/World.h"

namespace dj {

void Pulse::update() {
    const double phase = world().clock().realTime / static_cast<double>(period) * 6.283185307179586;
    const float s = 1.0f + amplitude * static_cast<float>(std::sin(phase));
    sceneObject().setLocalScale({s, s});
}

}  // namespace dj
