#include "game/world/PlatformSpawner.h"

#include "engine/core/RandomPick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/world/PlatformMovement.h"

namespace dj {

void PlatformSpawner::start() {
    instantiationTimer = world().random().range(1.0f, 2.0f);
}

void PlatformSpawner::update() {
    wakeWithinReach();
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
    SceneObject& platform = world().instantiate(*blueprint, {x, ySpawnLocation});
    auto* movement = platform.getComponent<PlatformMovement>();
    if (movement && ySpawnLocation > sceneObject().position().y + kRestAbove) {
        movement->restAfterStart();
        resting_.emplace_back(movement);
    }
}

// The platforms made one above the other rest in that order, so only the
// lowest of them is to be looked at.
void PlatformSpawner::wakeWithinReach() {
    const float reach = sceneObject().position().y + kRestAbove;
    while (!resting_.empty()) {
        PlatformMovement* lowest = resting_.front().get();
        if (lowest && lowest->sceneObject().position().y > reach) return;
        if (lowest) lowest->wake();
        resting_.pop_front();
    }
}

void PlatformSpawner::onTriggerEnter(BoxCollider& other) {
    SceneObject& entrant = other.sceneObject();
    if (entrant.nameStartsWith("Platform") || entrant.nameStartsWith("Element_")) world().destroy(entrant);
}

}  // namespace dj
