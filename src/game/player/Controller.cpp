#include "game/player/Controller.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/Device.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Raycast.h"
#include "game/core/EventManager.h"
#include "game/core/SavedProgress.h"
#include "game/hud/LabelsManager.h"
#include "game/hud/UiManager.h"
#include "game/player/AdDefeatManager.h"
#include "game/player/DefeatManager.h"
#include "game/player/Launch.h"
#include "game/world/LevelElementSpawner.h"

namespace dj {

void Controller::start() {
    world().device().setSleepTimeout(-1);
    rb2d = sceneObject().getComponent<RigidBody>();
    if (rb2d) {
        rb2d->setGravityScale(0.0f);
        rb2d->setVelocity({0.0f, 0.0f});
    }
    audioSource = sceneObject().getComponent<AudioSource>();
    labelsManager = sceneObject().getComponent<LabelsManager>();
    levelElementSpawner = sceneObject().getComponent<LevelElementSpawner>();
    SceneObject* canvas = world().findWithTag("UiManager");
    defeatManager = canvas ? canvas->getComponent<DefeatManager>() : nullptr;
    EventManager::StartListening("OnPlayerDetected", landingListener());
}

void Controller::update() {
    // A press on the pause or the sound control works that control and nothing
    // else, and so does one that a control of the UI took. While game time
    // stands still a press does nothing either: no physics step runs then, so
    // a jump's force would wait and throw the player up once the game runs
    // again; that holds for the whole frame in which it stood still. So the
    // press that sets the game going (the play button, the pause toggle) is no
    // tap on the play field, whether the UI has seen it before the player
    // (it took it) or not yet (the game still stands still).
    const Clock& clock = world().clock();
    const Input& input = world().input();
    if (!input.pointerDown() || input.pointerDownTaken() || UserUiClick() || clock.timeScale <= 0.0f ||
        clock.deltaTime <= 0.0f)
        return;
    if (!isStarted) {
        if (IsRateMeActive()) return;
        startRun();
    }
    if (!mayJump()) return;
    rb2d->addForce({0.0f, kJumpForce});
    jumpAskedAtStep_ = world().physics().stepCount();
    timedJump_ = true;
    const auto* launch = sceneObject().getComponent<Launch>();
    throwsAtJump_ = launch ? launch->throws() : 0;
    if (auto* animator = sceneObject().getComponent<Animator>()) animator->setTrigger("jump");
}

void Controller::startRun() {
    isStarted = true;
    if (GameProgressData* progress = progressRecord(); progress && !progress->isTutorialTapShown) {
        // Without a heads-up display the hints are left alone and only the
        // flag is recorded.
        if (uiManager) {
            if (uiManager->tutorialTap) uiManager->tutorialTap->setActive(false);
            if (SceneObject* move = uiManager->tutorialMove.get()) {
                move->setActive(true);
                world().destroy(*move, 5.0f);
            }
        }
        progress->isTutorialTapShown = true;
        saveProgress();
    }
    if (rb2d) rb2d->setGravityScale(kGravityScale);
}

bool Controller::mayJump() const {
    // Without a defeat manager or a continue offer the player is alive and
    // free to jump.
    if (defeatManager && defeatManager->IsDead()) return false;
    if (adDefeatManager && !adDefeatManager->canJump) return false;
    // A second tap before the next physics step would add a second force to
    // the one still waiting (a double-height jump on a fast screen): it waits
    // for the first to show in the velocity, which then decides.
    if (jumpAskedAtStep_ == world().physics().stepCount()) return false;
    return rb2d && rb2d->velocity().y <= 0.0f && isGrounded;
}

void Controller::fixedUpdate() {
    if (!isStarted) return;
    if (moveInput >= -0.15f && moveInput <= 0.15f) MoveInput(0.0f);
    if (rb2d) rb2d->setVelocity({moveInput * speed, rb2d->velocity().y});
}

void Controller::MoveInput(float value) {
    moveInput = value;
    if (!jetPackInstance) return;
    const auto* sprite = sceneObject().getComponent<SpriteRenderer>();
    PositionJetPack(sprite && sprite->flipX);
}

void Controller::SetJetPack(SceneObject& jetPack) {
    jetPackInstance = jetPack;
    jetPack.setParent(&sceneObject(), true);
}

void Controller::PositionJetPack(bool flipX) {
    if (!jetPackInstance) return;
    jetPackInstance->setLocalPosition({flipX ? kJetPackSide : -kJetPackSide, 0.0f});
    jetPackInstance->setLocalScale({flipX ? 1.0f : -1.0f, jetPackInstance->localScale().y});
}

void Controller::ActivateJetPack() {
    if (!rb2d) return;
    rb2d->setVelocity(kJetPackVelocity);
    rb2d->addForce({0.0f, kJetPackForce});
    if (auto* launch = sceneObject().getComponent<Launch>()) launch->begin(Launch::Throw::JetPack);
}

bool Controller::UserUiClick() {
    // Every element under the pointer counts, whatever lies in front of it.
    const auto hits = ui::raycastAll(world(), world().input().pointerPosition());
    return ui::anyHitNamed(hits, "PausePlay") || ui::anyHitNamed(hits, "SoundOnOff");
}

bool Controller::IsRateMeActive() const {
    if (!rateMe || rateMe->childCount() == 0) return false;
    return rateMe->child(0)->activeSelf();
}

void Controller::onCollisionEnter(SceneObject& other) {
    if (!other.nameStartsWith("Platform")) return;
    platformsTouched_.emplace_back(other);
    isGrounded = true;
}

// Leaving one platform while another still holds the player up is no
// leaving: a revival can set the player down on two at once, and with the
// first one's contact ending last the player would stand and never jump.
void Controller::onCollisionExit(SceneObject& other) {
    if (!other.nameStartsWith("Platform")) return;
    std::erase_if(platformsTouched_, [&](const Ref<SceneObject>& p) { return !p || p.get() == &other; });
    isGrounded = !platformsTouched_.empty();
}

void Controller::onDestroy() {
    EventManager::StopListening("OnPlayerDetected", landingListener());
}

void Controller::wiring(Wiring& wiring) const {
    wiring.need("comboJumpScorePrefab", comboJumpScorePrefab)
        .need("comboStarsPrefab", comboStarsPrefab)
        .need("comboFadePlatfromPrefab", comboFadePlatfromPrefab)
        .need("timingLabelPrefab", timingLabelPrefab)
        .needAll("comboClips", comboClips)
        .need("uiManager", uiManager)
        .need("adDefeatManager", adDefeatManager)
        .need("rateMe", rateMe);
}

}  // namespace dj
