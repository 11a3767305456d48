/*
 * Switches a platform's box off and on as the player passes, by comparing the two boxes in each
 * physics step.
 */
#include "game/world/OneWayPlatform.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"

namespace dj {

void OneWayPlatform::start() {
    box_ = sceneObject().getComponent<BoxCollider>();
    // If the player has several solid boxes, the last one found is used.
    if (SceneObject* player = world().findWithTag("Player"))
        for (auto* box : player->getComponents<BoxCollider>())
            if (!box->isTrigger()) playerBox_ = box;
}

void OneWayPlatform::fixedUpdate() {
    if (!box_ || !playerBox_) return;
    const Rect own = box_->bounds();
    const Rect player = playerBox_->bounds();
    const float apart = std::abs(player.center().x - own.center().x);
    const bool near = apart < (own.size().x + player.size().x) * 0.5f + kSideRoom;
    // The threshold depends on the present state, so the box cannot flicker at the edge: with the
    // top at 5, a solid box opens when the feet drop under 4.9 and closes again once they reach
    // 5.02.
    const float feetBelow = passable_ ? own.max.y + kClearAbove : own.max.y - kUnderTop;
    const bool under = player.min.y < feetBelow && player.max.y > own.min.y - kReach;
    const bool passable = near && under;
    if (passable == passable_) return;
    passable_ = passable;
    box_->setEnabled(!passable);
}

}  // namespace dj
