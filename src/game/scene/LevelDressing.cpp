/*
 * Builds one scenery root per catalogue world and mixes the colour for the sides of a wide window.
 * The start platform and the camera must already be placed, because their positions are read once
 * here.
 */
#include "game/scene/LevelDressing.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/core/DrawOrder.h"
#include "game/core/Tuning.h"
#include "game/scene/Catalogue.h"
#include "game/scene/Drawing.h"
#include "game/scene/WorldTuning.h"

namespace dj {

// The sway shifts the view to either side, so its amplitude is added to the half width before
// doubling.
static_assert(tuning::kBackgroundSize.x >=
                  2.0f * (tuning::kOrthographicSize * tuning::kWidestAspect + tuning::kCameraSwayAmplitude),
              "the backdrop covers the widest view as the camera sways");
static_assert(tuning::kGroundSprite.x >=
                  2.0f * (tuning::kOrthographicSize * tuning::kWidestAspect + tuning::kCameraSwayAmplitude),
              "the ground spans the widest view as the camera sways");

Color borderBeside(const LevelWorld& level) {
    // The sky, deepened toward night: a frame that reads as the world's own.
    const Color night = Color::rgb(0x14102a);
    // Each channel goes 70% of the way to night: 0.8 against 0.1 gives 0.8 - 0.7 * 0.7 = 0.31.
    constexpr float kDepth = 0.7f;
    return {level.sky.r + (night.r - level.sky.r) * kDepth, level.sky.g + (night.g - level.sky.g) * kDepth,
            level.sky.b + (night.b - level.sky.b) * kDepth, 1.0f};
}

std::vector<Ref<SceneObject>> buildLevelWorlds(World& world, Camera& camera,
                                               const SceneObject& startPlatform) {
    std::vector<Ref<SceneObject>> worlds;
    for (const LevelWorld& level : levelWorlds()) {
        SceneObject& root = world.createObject(level.name);
        // Made before the ground, which makes it child 0.
        SceneObject& backdrop = world.createObject("Background", &root);
        backdrop.setPosition(camera.sceneObject().position());
        drawing(backdrop, level.background, tuning::kBackgroundSize, order::kBackground);
        SceneObject& ground = world.createObject("Ground", &root);
        ground.setPosition(startPlatform.position() + tuning::kGroundOffset);
        drawing(ground, level.ground, tuning::kGroundSprite, order::kGround);
        // The list is empty only on the first pass, so this must come before the root is added.
        root.setActive(worlds.empty());
        worlds.emplace_back(root);
    }
    return worlds;
}

}  // namespace dj
