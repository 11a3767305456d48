/*
 * Takes a pick-up from the player's touch to its own destruction, along a path chosen by its type.
 * A star is counted at once, and only its removal waits for the animation. A jetpack needs two
 * steps: the touch hands it to Controller, and a later press seen in update starts the flight
 * routine. That routine shares FallManager's power-up flag with Launch, so whichever protection
 * ends last clears it.
 */
#include "game/player/PickUp.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/core/RunTally.h"
#include "game/core/Saturating.h"
#include "game/core/SavedProgress.h"
#include "game/hud/UiManager.h"
#include "game/player/Controller.h"
#include "game/player/FallManager.h"
#include "game/player/Launch.h"

namespace dj {

namespace {
template <class T>
T* componentOnTagged(World& world, const char* tag) {
    SceneObject* object = world.findWithTag(tag);
    return object ? object->getComponent<T>() : nullptr;
}

void setActive(SceneObject* object, bool active) {
    if (object) object->setActive(active);
}
}  // namespace

void PickUp::awake() {
    playerController = componentOnTagged<Controller>(world(), "Player");
    fallManager = componentOnTagged<FallManager>(world(), "FallManager");
    uiManager = componentOnTagged<UiManager>(world(), "UiManager");
}

void PickUp::onTriggerEnter(BoxCollider& other) {
    if (other.sceneObject().tag() == "Player") CollisionType(other);
}

void PickUp::CollisionType(BoxCollider& /*collision*/) {
    switch (pickUpType) {
        case PickUpType::StarRegular:
            StarRegularPicked();
            break;
        case PickUpType::JetPack:
            JetPackPicked();
            break;
    }
}

void PickUp::StarRegularPicked() {
    if (auto* sound = sceneObject().getComponent<AudioSource>()) sound->play();
    // Switched off at once because the star stays in the scene while its animation plays and must
    // not be collected again.
    if (auto* box = sceneObject().getComponent<BoxCollider>()) box->setEnabled(false);
    setActive(sceneObject().child(0), false);
    SceneObject* collection = sceneObject().child(1);
    setActive(collection, true);
    startRoutine(DestroyObyAfterAnim(collection ? collection->getComponent<Animator>() : nullptr));
    int stars = 0;
    if (uiManager && uiManager->totalStarsTxt) {
        stars = addSaturated(labelCount(uiManager->totalStarsTxt->text), 1);
        uiManager->totalStarsTxt->text = std::to_string(stars);
    }
    // The record counts up from its own value, not the label's: a label of 7 beside a record of 12
    // gives 8 and 13, and 13 is logged.
    if (GameProgressData* progress = progressRecord()) {
        progress->currentStars = addSaturated(progress->currentStars, 1);
        stars = progress->currentStars;
        saveProgress();
    }
    RunTally::add(world(), &RunTally::starsPicked);
    world().log().debug("Star picked: " + std::to_string(stars) + " stars");
}

Routine PickUp::DestroyObyAfterAnim(Ref<Animator> starPickUpAnim) {
    // The animator has entered its state by the end of the frame.
    co_await endOfFrame();
    // Without an Animator the length is 0, so the animation adds no delay to the removal.
    const float length = starPickUpAnim ? starPickUpAnim->currentStateLength() : 0.0f;
    world().destroy(sceneObject(), length);
}

void PickUp::JetPackPicked() {
    isPowerUpPicked = true;
    setActive(sceneObject().child(0), false);
    setActive(sceneObject().child(1), true);
    if (playerController) playerController->SetJetPack(sceneObject());
    world().log().debug("Jetpack picked");
}

void PickUp::update() {
    // isPowerUpPicked stays true throughout the flight, so isPowerUpActive is what keeps another
    // press from starting a second routine.
    if (world().input().pointerDown() && isPowerUpPicked && !isPowerUpActive) startRoutine(ActivateJetPack());
}

Routine PickUp::ActivateJetPack() {
    isPowerUpActive = true;
    if (fallManager) fallManager->IsPowerUpActive(true);
    if (playerController) playerController->ActivateJetPack();
    if (auto* sound = sceneObject().getComponent<AudioSource>()) sound->play();
    if (SceneObject* carried = sceneObject().child(1)) {
        setActive(carried->child(0), true);
        setActive(carried->child(1), true);
    }
    RunTally::add(world(), &RunTally::jetpackFlights);
    world().log().debug("Jetpack flight");

    co_await waitSeconds(kFlightTime);

    isPowerUpPicked = false;
    // Launch reads this through powerUpActive and leaves the shared flag up while it is true, so
    // it must be false before a throw can end the protection.
    isPowerUpActive = false;
    // The throw that the flight began may not have come down yet: it keeps
    // the player spared until it does, and checks the fall then.
    const Launch* launch =
        playerController ? playerController->sceneObject().getComponent<Launch>() : nullptr;
    if (fallManager && !(launch && launch->shields())) {
        fallManager->IsPowerUpActive(false);
        // Setting the count to itself only reruns the check: a zero reached during the flight was
        // ignored, and no later exit need come to report it.
        fallManager->OnObjectNumCanged(fallManager->OnObjectNumCanged());
    }
    world().destroy(sceneObject());
}

}  // namespace dj
