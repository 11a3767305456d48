/*
 * Drives a drifting platform until the player lands on it or a strike stops it. update moves it
 * between the limits, through its body's velocity where it has one, and completes landings that
 * began with too little footing. contactSide sorts a collision into landing or strike: land
 * announces the event and removes this component, while a strike stops the platform and reports
 * the defeat. A platform can also rest after start and be woken later, its missed drift then
 * worked out in one go.
 */
#include "game/world/PlatformMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/RandomPick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/core/EventManager.h"
#include "game/core/GameSession.h"
#include "game/hud/UiManager.h"
#include "game/player/DefeatManager.h"
#include "game/world/SolidBox.h"

namespace dj {

float PlatformMovement::drawSpeed(Random& random, float aspectRatio, float referenceAspectRatio) {
    // Scales the drawn speed with the width of the view: at half the reference ratio, 5.5 to 7.5
    // becomes 2.75 to 3.75.
    return random.range(5.5f, 7.5f) * (aspectRatio / referenceAspectRatio);
}

void PlatformMovement::start() {
    canvas = world().findWithTag("UiManager");
    defeatManager = canvas ? canvas->getComponent<DefeatManager>() : nullptr;
    uiManager = canvas ? canvas->getComponent<UiManager>() : nullptr;
    speed = drawSpeed(world().random(), aspectRatio(), referenceAspectRatio) * platformPace(world());
    audioSource = sceneObject().getComponent<AudioSource>();
    body_ = sceneObject().getComponent<RigidBody>();
    // The platform's other components came first and have started too.
    if (restAfterStart_) {
        // Resting comes last in start because wake needs the speed drawn above to work out the
        // drift.
        restAfterStart_ = false;
        resting_ = true;
        restedAt_ = world().clock().time;
        sceneObject().setActive(false);
    }
}

void PlatformMovement::restAfterStart() {
    restAfterStart_ = true;
}

void PlatformMovement::wake() {
    // Cleared even when the platform is not resting, so that a wake before start cancels the rest
    // asked for.
    restAfterStart_ = false;
    if (!resting_) return;
    resting_ = false;
    const double rested = world().clock().time - restedAt_;
    SceneObject& platform = sceneObject();
    const auto [x, turned] = driftFor(platform.position().x, direction, speed, rested, leftLimit, rightLimit);
    direction = turned;
    platform.setPosition({x, platform.position().y});
    platform.setActive(true);
    if (auto* animator = platform.getComponent<Animator>()) animator->advance(static_cast<float>(rested));
}

std::pair<float, int> PlatformMovement::driftFor(float x, int direction, float speed, double seconds,
                                                 float leftLimit, float rightLimit) {
    double at = x;
    double travel = static_cast<double>(speed) * seconds;
    // Outside the limits it heads back in first.
    if (at > rightLimit) direction = -1;
    if (at < leftLimit) direction = 1;
    const double outside = at > rightLimit ? at - rightLimit : at < leftLimit ? leftLimit - at : 0.0;
    // Not back inside yet: from x = 10 with the right limit at 6, a travel of 3 ends at 7, still
    // heading left.
    if (travel <= outside) return {static_cast<float>(at + direction * travel), direction};
    travel -= outside;
    at = std::clamp<double>(at, leftLimit, rightLimit);
    // Then to and fro: a point going round a loop twice the width long.
    const double width = static_cast<double>(rightLimit) - leftLimit;
    // Limits that coincide leave no loop to go round, and fmod by zero would give NaN.
    if (width <= 0.0) return {static_cast<float>(at), direction};
    // The first width of the loop is the way right, the second the way back. With limits -6 and 6,
    // x = 3 heading left is 24 - 9 = 15; a travel of 12 makes 27, which wraps to 3, so the
    // platform is at x = -3 heading right.
    const double from = direction > 0 ? at - leftLimit : 2.0 * width - (at - leftLimit);
    const double round = std::fmod(from + travel, 2.0 * width);
    if (round < width) return {static_cast<float>(leftLimit + round), 1};
    return {static_cast<float>(leftLimit + 2.0 * width - round), -1};
}

float PlatformMovement::footing(const SceneObject& player) const {
    const BoxCollider* own = solidBox(sceneObject());
    const BoxCollider* theirs = solidBox(player);
    if (!own || !theirs) return 0.0f;
    const Rect platform = own->bounds();
    const Rect body = theirs->bounds();
    // The overlap in x, negative when the boxes are apart: a platform from 0 to 3 and a player
    // from 2.5 to 3.5 give 0.5.
    return std::min(platform.max.x, body.max.x) - std::max(platform.min.x, body.min.x);
}

float PlatformMovement::aspectRatio() const {
    return uiManager ? uiManager->AspectRatio() : kDefaultAspectRatio;
}

void PlatformMovement::update() {
    if (isPlayereDetected) return;
    // A touch noted in onCollisionEnter becomes a landing once enough of the platform is under the
    // player. The side is tested again because both may have moved since.
    if (touching_ && !(defeatManager && defeatManager->IsDead()) && contactSide(*touching_).empty() &&
        footing(*touching_) >= kFooting) {
        land();
        return;
    }
    const float x = sceneObject().position().x;
    // The direction is set by the limit passed, not flipped, so a platform still outside on the
    // next frame keeps heading in.
    if (x > rightLimit)
        direction = -1;
    else if (x < leftLimit)
        direction = 1;
    const Vec2 velocity = rotated({static_cast<float>(direction) * speed, 0.0f}, sceneObject().rotation());
    if (body_) {
        // The physics steps of this frame move it.
        if (body_->velocity() != velocity) body_->setVelocity(velocity);
    } else {
        sceneObject().translate(velocity * world().clock().deltaTime);
    }
}

void PlatformMovement::onDisable() {
    // update sets the velocity again once it runs after the platform is switched back on.
    if (body_) body_->setVelocity({});
}

void PlatformMovement::stop() {
    isPlayereDetected = true;
    // The flag alone would not halt a body: update returns early on it and would leave the last
    // velocity in place.
    if (body_) body_->setVelocity({});
}

// Where the player's box meets this platform's, against the platform's
// middle: its feet above it is a landing (also when the platform slides in
// under the feet), its head below it a strike from below, anything else a
// strike on the side of the player that the platform is on.
std::string PlatformMovement::contactSide(const SceneObject& player) const {
    const BoxCollider* own = solidBox(sceneObject());
    const BoxCollider* theirs = solidBox(player);
    if (!own || !theirs) return {};
    const Rect platform = own->bounds();
    const Rect body = theirs->bounds();
    const float middle = platform.center().y;
    // With the middle at 4, feet at 4.1 are a landing, a head at 3.9 is a strike from below, and
    // feet at 3 with the head at 5 are a strike on the side. Missing boxes also give the empty
    // string, the same as a landing.
    if (body.min.y >= middle) return {};
    if (body.max.y <= middle) return "None";
    return platform.center().x < body.center().x ? "Left" : "Right";
}

void PlatformMovement::onCollisionEnter(SceneObject& other) {
    if (!other.nameStartsWith("Player")) return;
    // A figure knocked back by a defeat lands on nothing.
    if (defeatManager && defeatManager->IsDead()) return;
    if (const std::string side = contactSide(other); !side.empty()) {
        // No landing but a defeat; the platform waits where it struck.
        stop();
        world().log().debug("Strike " + (side == "None" ? std::string("from below") : "on the " + side) +
                            " by " + sceneObject().name());
        if (defeatManager) defeatManager->ConfigureDefeatGUI(&sceneObject(), side);
        return;
    }
    if (footing(other) < kFooting) {
        touching_ = other;  // not standing on it yet
        return;
    }
    land();
}

void PlatformMovement::onCollisionExit(SceneObject& other) {
    // Parting before there is enough footing calls off the pending landing.
    if (&other == touching_.get()) touching_.reset();
}

void PlatformMovement::land() {
    touching_.reset();
    stop();
    EventManager::TriggerEvent("OnPlayerDetected", &sceneObject(), "true");
    if (auto* animator = sceneObject().getComponent<Animator>()) animator->play("Splash");
    if (audioSource) audioSource->playOneShot(getRandomSplashClip());
    // Only this component goes; the platform stays to be stood on, with no more drift or strikes
    // from here. It comes last because the steps above use its members.
    world().destroy(*this);
}

void PlatformMovement::onTriggerEnter(BoxCollider& other) {
    const std::string& side = other.sceneObject().name();
    // Only these two prefixes count, but the whole name is passed on as the side.
    if (!other.sceneObject().nameStartsWith("Left") && !other.sceneObject().nameStartsWith("Right")) return;
    stop();
    world().log().debug("Side hit " + side + " by " + sceneObject().name());
    if (defeatManager) defeatManager->ConfigureDefeatGUI(&sceneObject(), side);
}

ClipPtr PlatformMovement::getRandomSplashClip() {
    const ClipPtr* clip = pickRandom(world().random(), splashClips);
    return clip ? *clip : nullptr;
}

}  // namespace dj
