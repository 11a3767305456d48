/*
 * Turns a push that pushUp accepts into a tally entry and a timed swap of two child objects. The
 * landing starts a routine that shows the stretched child with its sound, waits in game time and
 * then brings back the resting one.
 */
#include "game/world/BigBounce.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "game/core/RunTally.h"
#include "game/world/PushRule.h"

namespace dj {

void BigBounce::onCollisionEnter(SceneObject& other) {
    // A contact that pushUp turns down is neither counted nor shown.
    if (!pushUp(other, sceneObject(), kForce, Launch::Throw::Spring)) return;
    RunTally::add(world(), &RunTally::springPushes);
    world().log().debug("Spring push: " + sceneObject().name());
    startRoutine(JumpSpring());
}

Routine BigBounce::JumpSpring() {
    EnableSpring();
    co_await waitSeconds(kStretchTime);
    DisableSpring();
}

void BigBounce::EnableSpring() {
    if (SceneObject* rest = sceneObject().child(0)) rest->setActive(false);
    if (SceneObject* stretched = sceneObject().child(1)) stretched->setActive(true);
    if (auto* sound = sceneObject().getComponent<AudioSource>()) sound->play();
}

void BigBounce::DisableSpring() {
    if (SceneObject* rest = sceneObject().child(0)) rest->setActive(true);
    if (SceneObject* stretched = sceneObject().child(1)) stretched->setActive(false);
}

}  // namespace dj
