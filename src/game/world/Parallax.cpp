/*
 * Shifts background layers by the camera's sideways move since the last frame.
 */
#include "game/world/Parallax.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace dj {

void Parallax::start() {
    mainCamera = world().findWithTag("MainCamera");
    // Without this starting value the first update would take the camera's whole x as a move.
    if (mainCamera) _lastPosition = mainCamera->position();
}

void Parallax::update() {
    if (!mainCamera) return;
    const Vec2 camera = mainCamera->position();
    const float d = (_lastPosition.x - camera.x) * ParallaxScale;
    const float t = std::clamp(Smoothing * world().clock().deltaTime, 0.0f, 1.0f);
    for (std::size_t i = 0; i < Backgrounds.size(); ++i) {
        SceneObject* layer = Backgrounds[i].get();
        if (!layer) continue;
        const Vec2 at = layer->position();
        // For a camera move of 1 with scale 0.5 and factor 0.1, layer 2 aims at -0.6; with t at
        // 0.1 it shifts -0.06. Empty entries keep their index, so the layers after them keep their
        // depth.
        const float target = at.x + d * (1.0f + static_cast<float>(i) * ParallaxReductionFactor);
        layer->setPosition({at.x + (target - at.x) * t, at.y});
    }
    _lastPosition = camera;
}

}  // namespace dj
