#include "game/scene/LevelDressing.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/scene/Catalogue.h"
#include "game/scene/DrawOrder.h"
#include "game/scene/Drawing.h"
#include "game/scene/Tuning.h"

namespace dj {

void dressLevel(World& world, const LevelWorld& level, Camera& camera, const SceneObject& startPlatform) {
    camera.background = level.sky;
    drawing(world.createObject("Background", &camera.sceneObject()), level.background,
            tuning::kBackgroundSize, order::kBackground);

    SceneObject& ground = world.createObject("Ground");
    ground.setPosition(startPlatform.position() + tuning::kGroundOffset);
    drawing(ground, level.ground, tuning::kGroundSprite, order::kGround);
}

}  // namespace dj
