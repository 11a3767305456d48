#include "game/world/PlatformSpawner.h"

#include "engine/core/RandomPick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"

namespace dj {

void PlatformSpawner::start() {
    instantiationTimer = world().random().range(1.0f, 2.0f);
}

void PlatformSpawner::update() {
    if (!isFirstUpdate) {
        isFirstUpdate = true;
        spawnPlatform();
        return;
    }
    instantiationTimer -= world().clock().deltaTime;
    if (instantiationTimer > 0.0f) return;
    ySpawnLocation += kStep;
    spawnPlatform();
    instantiationTimer = world().random().range(1.0f, 2.0f);
}

const Template* PlatformSpawner::getRandomPlatform() {
    return pickRandom(world().random(), platfromPrefabs);
}

void PlatformSpawner::spawnPlatform() {
    const Template* blueprint = getRandomPlatform();
    const float v = world().random().value();
    if (!blueprint) return;
    const float x = v > 0.5f ? -kSideX : kSideX;
    world().instantiate(*blueprint, {x, ySpawnLocation});
}

void PlatformSpawner::onTriggerEnter(BoxCollider& other) {
    SceneObject& entrant = other.sceneObject();
    if (entrant.nameStartsWith("Platform") || entrant.nameStartsWith("Element_")) world().destroy(entrant);
}

}  // namespace dj
