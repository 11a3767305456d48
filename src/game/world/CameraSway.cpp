#include "game/world/CameraSway.h"

#include <cmath>

#include "engine/scene/World.h"

namespace dj {

void CameraSway::update() {
    if (period <= 0.0f) return;
    constexpr double kTwoPi = 6.283185307179586;
    const auto x = static_cast<float>(amplitude * std::sin(kTwoPi * world().clock().time / period));
    sceneObject().setLocalPosition({x, sceneObject().localPosition().y});
}

}  // namespace dj
