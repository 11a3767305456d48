/*
 * Hangs the level's background pictures on the camera and sets up the components that move them.
 * The pictures are found by the level's name, made from far to near, and listed for Parallax the
 * other way round.
 */
#include "game/scene/ParallaxLayers.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/core/DrawOrder.h"
#include "game/scene/Catalogue.h"
#include "game/scene/Drawing.h"
#include "game/scene/WorldArt.h"
#include "game/scene/WorldTuning.h"
#include "game/world/CameraSway.h"
#include "game/world/Parallax.h"

namespace dj {

namespace {

// An unlisted level gets the last entry, so new entries go before it and the table must not be
// empty.
const art::ParallaxArt& layersOf(const LevelWorld& level) {
    for (const auto& entry : art::kParallax)
        if (level.name == entry.level) return entry;
    return art::kParallax.back();
}

// At 0.35, a channel of 0.4 becomes 0.4 + 0.6 * 0.35 = 0.61.
Color lighter(Color c, float towardWhite) {
    return {c.r + (1.0f - c.r) * towardWhite, c.g + (1.0f - c.g) * towardWhite,
            c.b + (1.0f - c.b) * towardWhite, 1.0f};
}

}  // namespace

Parallax& buildParallax(World& world, const LevelWorld& level, Camera& camera) {
    const art::ParallaxArt& art = layersOf(level);
    auto& parallax = world.createObject("Parallax").addComponent<Parallax>();
    parallax.ParallaxScale = tuning::kParallaxScale;
    parallax.ParallaxReductionFactor = tuning::kParallaxReductionFactor;
    parallax.Smoothing = tuning::kParallaxSmoothing;
    // Drawn far to near; shifted near to far.
    const char* names[] = {"ParallaxFar", "ParallaxMid", "ParallaxNear"};
    // There are three names, so a set may hold at most three layers.
    for (std::size_t i = 0; i < art.layers.size(); ++i) {
        SceneObject& layer = world.createObject(names[i], &camera.sceneObject());
        auto& look = drawing(layer, art.layers[i], tuning::kParallaxLayerSize,
                             order::kParallaxLayer + static_cast<int>(i));
        if (art.tinted) look.color = lighter(level.sky, 0.35f);
        // Inserting at the front reverses the order: far, mid, near ends as near, mid, far.
        parallax.Backgrounds.insert(parallax.Backgrounds.begin(), Ref<SceneObject>(layer));
    }
    auto& sway = camera.sceneObject().addComponent<CameraSway>();
    sway.amplitude = tuning::kCameraSwayAmplitude;
    sway.period = tuning::kCameraSwayPeriod;
    return parallax;
}

}  // namespace dj
