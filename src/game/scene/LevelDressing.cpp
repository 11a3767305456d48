/*
 * Builds a root object for each catalogue level, with a backdrop placed at the camera and a ground
 * placed relative to the start platform, and returns the roots in catalogue order.
 */
#include "game/scene/LevelDressing.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/scene/Catalogue.h"
#include "game/scene/DrawOrder.h"
#include "game/scene/Drawing.h"
#include "game/scene/Tuning.h"

namespace dj {

// The catalogue must hold at least one level, because front() is read before the loop.
std::vector<Ref<SceneObject>> buildLevelWorlds(World& world, Camera& camera,
                                               const SceneObject& startPlatform) {
    // Every world shares the first one's sky for now, as it shares its art.
    camera.background = levelWorlds().front().sky;
    std::vector<Ref<SceneObject>> worlds;
    for (const LevelWorld& level : levelWorlds()) {
        SceneObject& root = world.createObject(level.name);
        SceneObject& backdrop = world.createObject("Background", &root);
        backdrop.setPosition(camera.sceneObject().position());
        drawing(backdrop, level.background, tuning::kBackgroundSize, order::kBackground);
        SceneObject& ground = world.createObject("Ground", &root);
        ground.setPosition(startPlatform.position() + tuning::kGroundOffset);
        drawing(ground, level.ground, tuning::kGroundSprite, order::kGround);
        // The list is empty only on the first pass, so just the first root starts active; this has
        // to come before the emplace_back.
        root.setActive(worlds.empty());
        worlds.emplace_back(root);
    }
    return worlds;
}

}  // namespace dj
