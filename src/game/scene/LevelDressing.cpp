#include "game/scene/LevelDressing.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/core/DrawOrder.h"
#include "game/core/Tuning.h"
#include "game/scene/Catalogue.h"
#include "game/scene/Drawing.h"

namespace dj {

std::vector<Ref<SceneObject>> buildLevelWorlds(World& world, Camera& camera,
                                               const SceneObject& startPlatform) {
    std::vector<Ref<SceneObject>> worlds;
    for (const LevelWorld& level : levelWorlds()) {
        SceneObject& root = world.createObject(level.name);
        SceneObject& backdrop = world.createObject("Background", &root);
        backdrop.setPosition(camera.sceneObject().position());
        drawing(backdrop, level.background, tuning::kBackgroundSize, order::kBackground);
        SceneObject& ground = world.createObject("Ground", &root);
        ground.setPosition(startPlatform.position() + tuning::kGroundOffset);
        drawing(ground, level.ground, tuning::kGroundSprite, order::kGround);
        root.setActive(worlds.empty());
        worlds.emplace_back(root);
    }
    return worlds;
}

}  // namespace dj
