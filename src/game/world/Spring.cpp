/*
 * Passes each contact to pushUp and, only when that gave a push, counts it in RunTally and logs
 * it.
 */
#include "game/world/Spring.h"

#include "engine/scene/World.h"
#include "game/core/RunTally.h"
#include "game/world/PushRule.h"

namespace dj {

void Spring::onCollisionEnter(SceneObject& other) {
    if (!pushUp(other, sceneObject(), kForce, Launch::Throw::Spring)) return;
    RunTally::add(world(), &RunTally::springPushes);
    world().log().debug("Spring push: " + sceneObject().name());
}

}  // namespace dj
