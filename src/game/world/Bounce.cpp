/*
 * Pushes up what lands on a platform and adds the behaviour its type asks for. awake sets up the
 * blink timer or the shuttle, update advances the shuttle, and a collision pushes first and may
 * then break the platform. Hiding and breaking both switch the sprite off and make the box a
 * trigger, so the object stays in the scene while bodies pass through.
 */
#include "game/world/Bounce.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/core/GameSession.h"
#include "game/core/RunTally.h"
#include "game/world/PushRule.h"

namespace dj {

namespace {
BoxCollider* ownBox(SceneObject& object) {
    return object.getComponent<BoxCollider>();
}
}  // namespace

void Bounce::awake() {
    bindNamedCall("ShowHide", [this] { ShowHide(); });
    if (platformType == PlatformType::Move)
        MoveInit();
    else if (platformType == PlatformType::ShowHide)
        invokeRepeating("ShowHide", kShowHideFirst, kShowHideRate);
}

void Bounce::ShowHide() {
    // Sprite and box each flip from their own state, so they stay in step only while nothing else
    // changes one alone.
    if (auto* sprite = sceneObject().getComponent<SpriteRenderer>()) sprite->setEnabled(!sprite->enabled());
    if (auto* box = ownBox(sceneObject())) box->setTrigger(!box->isTrigger());
}

void Bounce::MoveInit() {
    // The draw sets the order of the ends: 1 gives -8 then 8, 2 gives 8 then -8.
    const int r = world().random().range(1, 2);
    const float y = sceneObject().position().y;
    const Vec2 left{-kMoveReach, y}, right{kMoveReach, y};
    waypoints_ = r == 1 ? std::vector<Vec2>{left, right} : std::vector<Vec2>{right, left};
    walk_.waypoints = {waypoints_[0], waypoints_[1]};
    moveSpeed_ = kMoveSpeed * platformPace(world());
    sceneObject().setPosition(waypoints_[static_cast<std::size_t>(walk_.waypointIndex)]);
}

void Bounce::update() {
    if (platformType == PlatformType::Move) Move();
}

void Bounce::Move() {
    walk_.step(sceneObject(), moveSpeed_ * world().clock().deltaTime);
}

void Bounce::onCollisionEnter(SceneObject& other) {
    if (!pushUp(other, sceneObject(), kForce, Launch::Throw::Bounce)) return;
    if (platformType == PlatformType::Breaks) breakUp();
}

void Bounce::breakUp() {
    if (auto* sprite = sceneObject().getComponent<SpriteRenderer>()) sprite->setEnabled(false);
    if (auto* box = ownBox(sceneObject())) box->setTrigger(true);
    if (auto* animator = sceneObject().getComponent<Animator>()) animator->setEnabled(true);
    if (auto* sound = sceneObject().getComponent<AudioSource>()) sound->play();
    // Should another push come in, the sound plays again but the tally counts the platform once.
    if (!broken_) {
        broken_ = true;
        RunTally::add(world(), &RunTally::platformsBroken);
        world().log().debug("Platform broken: " + sceneObject().name());
    }
}

}  // namespace dj
