/*
 * Keeps its object at the lower edge of the camera's view, but follows only in physics steps in
 * which the player stands. Waking finds camera and player by tag and jumps straight to the edge;
 * if the camera or the controller is missing, the object does not follow afterwards.
 */
#include "game/world/BelowView.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/player/Controller.h"
#include "game/player/Launch.h"

namespace dj {

float BelowView::edge() const {
    return sceneObject().position().y;
}

void BelowView::awake() {
    if (SceneObject* camera = world().findWithTag("MainCamera")) camera_ = camera->getComponent<Camera>();
    if (SceneObject* player = world().findWithTag("Player")) {
        controller_ = player->getComponent<Controller>();
        launch_ = player->getComponent<Launch>();
    }
    if (camera_) sceneObject().setPosition({0.0f, camera_->viewRect().min.y});
}

bool BelowView::standing() const {
    if (!controller_ || !controller_->isGrounded || (launch_ && launch_->launched())) return false;
    // Being grounded is not enough while the body still moves vertically; without a body the
    // grounded flag decides.
    return !controller_->rb2d || std::abs(controller_->rb2d->velocity().y) < 1e-3f;
}

void BelowView::fixedUpdate() {
    if (!camera_ || !standing()) return;
    const float at = edge();
    const float to = camera_->viewRect().min.y;
    // From 2.0 towards 5.0 it goes to 2.3, then 2.6; a gap under 0.3 is closed exactly.
    sceneObject().setPosition({0.0f, at + std::clamp(to - at, -kFollowStep, kFollowStep)});
}

}  // namespace dj
