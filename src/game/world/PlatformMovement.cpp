#include "game/world/PlatformMovement.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/core/EventManager.h"
#include "game/hud/UiManager.h"

namespace dj {

float PlatformMovement::drawSpeed(Random& random, float aspectRatio, float referenceAspectRatio) {
    return random.range(5.5f, 7.5f) * (aspectRatio / referenceAspectRatio);
}

void PlatformMovement::start() {
    canvas = world().findWithTag("UiManager");
    // defeatManager stays null: no component of the canvas handles defeats.
    uiManager = canvas ? canvas->getComponent<UiManager>() : nullptr;
    speed = drawSpeed(world().random(), aspectRatio(), referenceAspectRatio);
    audioSource = sceneObject().getComponent<AudioSource>();
}

float PlatformMovement::aspectRatio() const {
    return uiManager ? uiManager->AspectRatio() : kDefaultAspectRatio;
}

void PlatformMovement::update() {
    if (isPlayereDetected) return;
    const float x = sceneObject().position().x;
    if (x > rightLimit)
        direction = -1;
    else if (x < leftLimit)
        direction = 1;
    const float step = static_cast<float>(direction) * speed * world().clock().deltaTime;
    sceneObject().translate(rotated({step, 0.0f}, sceneObject().rotation()));
}

void PlatformMovement::onCollisionEnter(SceneObject& other) {
    if (!other.nameStartsWith("Player")) return;
    isPlayereDetected = true;
    EventManager::TriggerEvent("OnPlayerDetected", &sceneObject(), "true");
    if (auto* animator = sceneObject().getComponent<Animator>()) animator->play("Splash");
    if (audioSource) audioSource->playOneShot(getRandomSplashClip());
    world().destroy(*this);
}

void PlatformMovement::onTriggerEnter(BoxCollider& other) {
    const std::string& side = other.sceneObject().name();
    if (!other.sceneObject().nameStartsWith("Left") && !other.sceneObject().nameStartsWith("Right")) return;
    isPlayereDetected = true;
    // No component of the scene handles defeats: the hit is only reported.
    world().log().info("Side hit " + side + " by " + sceneObject().name() +
                       ", no defeat handling in the scene.");
}

ClipPtr PlatformMovement::getRandomSplashClip() {
    if (splashClips.empty()) return nullptr;
    const int last = static_cast<int>(splashClips.size()) - 1;
    return splashClips[static_cast<std::size_t>(world().random().range(0, last))];
}

}  // namespace dj
