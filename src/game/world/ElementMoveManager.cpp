/*
 * Moves a decoration to and fro between two points fixed around the place where it was created.
 * awake must come first, as it draws the speed and path that start and update use.
 */
#include "game/world/ElementMoveManager.h"

#include "engine/scene/World.h"

namespace dj {

void ElementMoveManager::awake() {
    const Vec2 at = sceneObject().position();
    moveSpeed = world().random().range(kSpeed.x, kSpeed.y);
    switch (world().random().range(1, 4)) {
        case 1:
            walk_.waypoints = {Vec2{at.x, at.y + kReach}, Vec2{at.x, at.y - kReach}};
            break;
        case 2:
            walk_.waypoints = {Vec2{at.x, at.y - kReach}, Vec2{at.x, at.y + kReach}};
            break;
        // Draws 3 and 4 both land here, which makes sideways paths as frequent as the two vertical
        // ones together.
        default:
            walk_.waypoints = {Vec2{at.x - kReach, at.y}, Vec2{at.x + kReach, at.y}};
            break;
    }
}

void ElementMoveManager::start() {
    sceneObject().setPosition(walk_.waypoints[0]);
}

void ElementMoveManager::update() {
    Move();
}

void ElementMoveManager::Move() {
    walk_.step(sceneObject(), moveSpeed * world().clock().deltaTime);
}

}  // namespace dj
