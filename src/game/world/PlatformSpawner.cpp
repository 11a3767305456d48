#include "game/world/PlatformSpawner.h"

#include <limits>

#include "engine/core/RandomPick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/world/PlatformMovement.h"

namespace dj {

void PlatformSpawner::start() {
    instantiationTimer = world().random().range(1.0f, 2.0f);
}

float PlatformSpawner::reach() {
    // Looked for until found: on the app's first load the camera comes alive
    // with the player, after the loading screen.
    if (!camera_)
        if (SceneObject* camera = world().findWithTag("MainCamera")) camera_ = camera->getComponent<Camera>();
    if (!camera_) return std::numeric_limits<float>::infinity();
    return camera_->viewRect().max.y + kRestAboveView;
}

void PlatformSpawner::update() {
    wakeWithinReach();
    if (!isFirstUpdate) {
        isFirstUpdate = true;
        spawnPlatform();
        return;
    }
    instantiationTimer -= world().clock().deltaTime;
    // Due, it waits for room among the resting ones.
    if (instantiationTimer > 0.0f || resting_.size() >= kMostResting) return;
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
    if (movement && ySpawnLocation > reach()) {
        movement->restAfterStart();
        resting_.emplace_back(movement);
    }
}

// The platforms made one above the other rest in that order, so only the
// lowest of them is to be looked at.
void PlatformSpawner::wakeWithinReach() {
    const float line = reach();
    while (!resting_.empty()) {
        PlatformMovement* lowest = resting_.front().get();
        if (lowest && lowest->sceneObject().position().y > line) return;
        if (lowest) lowest->wake();
        resting_.pop_front();
    }
}

void PlatformSpawner::onTriggerEnter(BoxCollider& other) {
    SceneObject& entrant = other.sceneObject();
    if (entrant.nameStartsWith("Platform") || entrant.nameStartsWith("Element_")) world().destroy(entrant);
}

void PlatformSpawner::wiring(Wiring& wiring) const {
    wiring.needAll("platfromPrefabs", platfromPrefabs);
}

}  // namespace dj
