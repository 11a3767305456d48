#include "game/world/CameraSway.h"

#include <cmath>

#include "engine/scene/World.h"
#include "game/core/GameSession.h"

namespace dj {

void CameraSway::update() {
    if (period <= 0.0f) return;
    // Less motion: the camera keeps to the player's middle.
    const float reach = settingsOf(world()).reducedMotion ? 0.0f : amplitude;
    constexpr double kTwoPi = 6.283185307179586;
    const auto x = static_cast<float>(reach * std::sin(kTwoPi * world().clock().time / period));
    sceneObject().setLocalPosition({x, sceneObject().localPosition().y});
}

}  // namespace dj
