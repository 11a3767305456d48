/*
 * Sends an enemy to and fro between two points drawn at creation and reports a defeat when the
 * player touches it. awake fixes the path and the pace, start puts the enemy on the path and looks
 * up the managers, and update then walks it frame by frame.
 */
#include "game/world/EnemyManager.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/core/GameSession.h"
#include "game/core/RunTally.h"
#include "game/player/DefeatManager.h"
#include "game/player/FallManager.h"

namespace dj {

void EnemyManager::awake() {
    SceneObject* player = world().findWithTag("Player");
    // Without a player the path is laid out from height 0.
    const float y0 = player ? player->position().y : 0.0f;
    Random& random = world().random();
    const float y = y0 + random.range(kAbovePlayer.x, kAbovePlayer.y);
    // The draw picks which side comes first in the walk. The ends lie in -9 to -5 and 5 to 9, so
    // at least 10 units apart.
    const int s = random.range(1, 2);
    if (s == 1) {
        const float first = random.range(-kSide.y, -kSide.x);
        walk_.waypoints = {Vec2{first, y}, Vec2{random.range(kSide.x, kSide.y), y}};
    } else {
        const float first = random.range(kSide.x, kSide.y);
        walk_.waypoints = {Vec2{first, y}, Vec2{random.range(-kSide.y, -kSide.x), y}};
    }
    moveSpeed *= platformPace(world());
    RunTally::add(world(), &RunTally::enemies);
}

void EnemyManager::start() {
    sceneObject().setPosition(walk_.waypoints[static_cast<std::size_t>(walk_.waypointIndex)]);
    SceneObject* canvas = world().findWithTag("UiManager");
    defeatManager = canvas ? canvas->getComponent<DefeatManager>() : nullptr;
    SceneObject* fall = world().findWithTag("FallManager");
    fallManager = fall ? fall->getComponent<FallManager>() : nullptr;
}

void EnemyManager::update() {
    Move();
}

void EnemyManager::Move() {
    walk_.step(sceneObject(), moveSpeed * world().clock().deltaTime);
}

void EnemyManager::onTriggerEnter(BoxCollider& other) {
    if (other.sceneObject().tag() != "Player") return;
    // Without a FallManager nothing protects the player.
    if (fallManager && fallManager->IsPowerUpActive()) return;
    world().log().debug("Enemy hit by " + sceneObject().name());
    if (defeatManager) defeatManager->ConfigureDefeatGUI(&sceneObject(), "None");
}

}  // namespace dj
