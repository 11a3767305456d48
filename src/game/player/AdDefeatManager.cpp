/*
 * Offers one way to continue a lost run and leads each choice to one of two ends: revive(), which
 * puts the player back and counts down to ResumeGame(), or endRun(), which shows the result. The
 * way is chosen once, in start(), which also starts the time-out. Both ways to continue first call
 * DisableAdDefeatGUI() to stop that time-out. The waits use real time because the game is frozen
 * meanwhile.
 */
#include "game/player/AdDefeatManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/core/Saturating.h"
#include "game/core/SavedProgress.h"
#include "game/core/TranslationKeys.h"
#include "game/core/TranslatorManager.h"
#include "game/hud/Notice.h"
#include "game/hud/UiManager.h"
#include "game/player/DefeatManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardedVideo.h"

namespace dj {

void AdDefeatManager::start() {
    canJump = false;
    player = world().findWithTag("Player");
    SceneObject* canvas = world().findWithTag("UiManager");
    defeatManager = canvas ? canvas->getComponent<DefeatManager>() : nullptr;
    offerStartedAt_ = world().clock().realTime;
    const GameProgressData* progress = progressRecord();
    // Fixed from here on: a video that becomes ready later does not change the offer. No record
    // counts as 0 stars.
    way_ = wayFor(AdsManager::RewardedReady(), progress ? progress->currentStars : 0);
    showWay();
    disableObjCorutine = startRoutine(DisableAfterSeconds());
    if (adClose) {
        // Held as a Ref and tested on each click, so that a click after this component is gone
        // does nothing.
        Ref<AdDefeatManager> self(this);
        adClose->onClick.addListener([self] {
            if (!self || !self->defeatManager) return;
            self->defeatManager->playBtnClick();
            self->defeatManager->ShowResult();
        });
    }
}

AdDefeatManager::Way AdDefeatManager::wayFor(bool videoReady, std::int64_t stars) {
    // A ready video wins however many stars there are. Without one, 20 stars give Stars and 19
    // give None.
    if (videoReady) return Way::Video;
    return stars >= kContinueStars ? Way::Stars : Way::None;
}

void AdDefeatManager::showWay() {
    if (videoWay) videoWay->setActive(way_ == Way::Video);
    if (starsWay) starsWay->setActive(way_ == Way::Stars);
    if (noWay) noWay->setActive(way_ == Way::None);
}

Routine AdDefeatManager::DisableAfterSeconds() {
    co_await waitRealSeconds(kOfferSeconds);
    // Hiding the screen ends this routine at its next wait; the run's end still comes.
    sceneObject().setActive(false);
    endRun();
}

double AdDefeatManager::offerTimeLeft() const {
    // The handle stays set after the routine has run out, so being set is not enough.
    if (!disableObjCorutine || !world().scheduler().isRunning(disableObjCorutine)) return 0.0;
    // 1.5 s after the start this gives 2.5; the clamp keeps a late frame from going below 0.
    return std::max(0.0, kOfferSeconds - (world().clock().realTime - offerStartedAt_));
}

void AdDefeatManager::DisableAdDefeatGUI() {
    AdsManager::HideBanner();
    stopRoutine(disableObjCorutine);
    disableObjCorutine = {};
    // Loops over a copy, so a change to the child list while hiding cannot upset it.
    for (SceneObject* child : std::vector<SceneObject*>(sceneObject().children())) child->setActive(false);
}

void AdDefeatManager::AdBtnClicked() {
    // The time-out must stop before the video starts, or it would end the run while the video
    // plays.
    DisableAdDefeatGUI();
    showRewardedVideo(
        *this, [this] { SuccessCoins(); }, [this] { endRun(); },
        [this] {
            if (defeatManager && defeatManager->noVideoNotice) defeatManager->noVideoNotice->show();
            endRun();
        });
}

void AdDefeatManager::SuccessCoins() {
    // Brings back the banner that DisableAdDefeatGUI() hid.
    AdsManager::ShowBanner();
    if (defeatManager) defeatManager->playBtnClick();
    // The label and the record each gain the stars on their own, so the label moves even without a
    // record.
    if (uiManager && uiManager->totalStarsTxt)
        uiManager->totalStarsTxt->text =
            std::to_string(addSaturated(labelCount(uiManager->totalStarsTxt->text), kVideoStars));
    if (GameProgressData* progress = progressRecord()) {
        progress->currentStars = addSaturated(progress->currentStars, kVideoStars);
        saveProgress();
    }
    revive();
}

void AdDefeatManager::StarsClicked() {
    GameProgressData* progress = progressRecord();
    // The stars are counted again at the click, so the subtraction below cannot go under 0: 20
    // leaves 0.
    if (way_ != Way::Stars || !progress || progress->currentStars < kContinueStars) return;
    DisableAdDefeatGUI();
    progress->currentStars -= kContinueStars;
    saveProgress();
    if (uiManager && uiManager->totalStarsTxt)
        uiManager->totalStarsTxt->text = std::to_string(progress->currentStars);
    AdsManager::ShowBanner();
    if (defeatManager) defeatManager->playBtnClick();
    revive();
}

void AdDefeatManager::revive() {
    SceneObject* cause = defeatManager ? defeatManager->deathCauseGO.get() : nullptr;
    if (player) {
        // Drops the speed of the fall, which would otherwise carry on when play resumes.
        if (auto* body = player->getComponent<RigidBody>()) body->setVelocity({0.0f, 0.0f});
        if (auto* animator = player->getComponent<Animator>()) animator->play("Character Idle - continuous");
        // A cause at height 10 puts the player at (0, 12.15).
        if (cause) player->setPosition({0.0f, cause->position().y + kReviveHeight});
    }
    // The cause moves to the middle too, so that it is right below the player.
    if (cause) cause->setPosition({0.0f, cause->position().y});
    if (defeatManager) defeatManager->PlayerAssemble();
    startRoutine(ResumeGameCoroutine());
}

Routine AdDefeatManager::ResumeGameCoroutine() {
    ActivateCounter();
    co_await waitRealSeconds(kCountdownSeconds);
    // Jumps are allowed just before play resumes, so the first tap counts.
    canJump = true;
    if (offerMusic) offerMusic->stop();
    if (defeatManager) defeatManager->ResumeGame();
}

SceneObject* AdDefeatManager::scorePanel() const {
    return uiManager && uiManager->currentScoreText ? uiManager->currentScoreText->sceneObject().parent()
                                                    : nullptr;
}

void AdDefeatManager::ActivateCounter() {
    SceneObject* countdown = uiManager ? uiManager->continueCountdown.get() : nullptr;
    if (countdown) countdown->setActive(true);
    if (SceneObject* panel = scorePanel()) panel->setActive(false);
    const std::string go = TranslatorManager::Text(world(), textid::CountdownGo);
    // All five routines start together, each with its own delay. Play resumes at 3 s, as the go
    // text appears, and that text stays until the last entry at 4 s.
    for (const auto& [text, delay] :
         {std::pair<std::string, double>{"3", 0.0}, {"2", 1.0}, {"1", 2.0}, {go, 3.0}, {"", 4.0}})
        startRoutine(WaitForSeconds(countdown, text, delay));
}

Routine AdDefeatManager::WaitForSeconds(Ref<SceneObject> continueCountdown, std::string textMsg,
                                        double delay) {
    co_await waitRealSeconds(delay);
    // The last entry of the list in ActivateCounter() is known by its delay, compared exactly.
    // Changing it there alone would leave the countdown up and the score panel hidden.
    if (delay == 4.0) {
        if (continueCountdown) continueCountdown->setActive(false);
        if (SceneObject* panel = scorePanel()) panel->setActive(true);
        co_return;
    }
    SceneObject* label = continueCountdown ? continueCountdown->child(0) : nullptr;
    if (auto* text = label ? label->getComponent<ui::Text>() : nullptr) text->text = textMsg;
    // Delays 0, 1 and 2 tick; the go text at 3 does not.
    if (delay < kCountdownSeconds && defeatManager && defeatManager->genericAudioSource)
        defeatManager->genericAudioSource->playOneShot(countdownTickClip);
}

void AdDefeatManager::endRun() {
    if (defeatManager) defeatManager->ShowResult();
}

void AdDefeatManager::wiring(Wiring& wiring) const {
    wiring.need("adClose", adClose).need("countdownTickClip", countdownTickClip);
}

}  // namespace dj
