#include "game/scene/LevelDressing.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/scene/Catalogue.h"
#include "game/scene/DrawOrder.h"
#include "game/scene/Tuning.h"

namespace dj {

namespace {

void drawing(SceneObject& object, const std::string& sprite, Vec2 size, int order) {
    auto& renderer = object.addComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.size = size;
    renderer.sortingOrder = order;
}

}  // namespace

void dressLevel(World& world, const LevelWorld& level, Camera& camera, const SceneObject& startPlatform) {
    camera.background = level.sky;
    drawing(world.createObject("Background", &camera.sceneObject()), level.background,
            tuning::kBackgroundSize, order::kBackground);

    SceneObject& ground = world.createObject("Ground");
    ground.setPosition(startPlatform.position() + tuning::kGroundOffset);
    drawing(ground, level.ground, tuning::kGroundSprite, order::kGround);
}

}  // namespace dj
