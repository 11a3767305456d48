/*
 * Runs the game's states around a climb: the start panel with time stopped, play, the player's
 * fall, the continue offer or the result, and the restart. A defeat enters through
 * ConfigureDefeatGUI(), which lets the figure fall and starts a routine that later stops time and
 * picks the screen. The first defeat gets the offer if there is one, and a later one goes straight
 * to the result. `isDead_` keeps a defeat from being handled twice, and `outcome_` keeps a run
 * from being recorded twice. Restarting reloads the scene, with the session's `playAtOnce` telling
 * the next start() to skip the panel.
 */
#include "game/player/DefeatManager.h"

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/RandomPick.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/core/GameSession.h"
#include "game/core/Saturating.h"
#include "game/core/SavedProgress.h"
#include "game/core/TranslationKeys.h"
#include "game/core/Translator.h"
#include "game/hud/LabelsManager.h"
#include "game/hud/Notice.h"
#include "game/hud/UiManager.h"
#include "game/player/Controller.h"
#include "game/replay/DailyClimb.h"
#include "game/selection/LevelSelector.h"
#include "game/services/AdsManager.h"
#include "game/services/RewardedVideo.h"

namespace dj {

namespace {

void setActive(SceneObject* object, bool active) {
    if (object) object->setActive(active);
}

// A click on `from` runs whatever listeners `to` has at that moment, so those added after this
// call run too. `to` is checked at each click because its button may be gone by then.
void forwardClick(const Ref<ui::Button>& from, const Ref<ui::Button>& to) {
    if (!from) return;
    from->onClick.addListener([to] {
        if (to) to->onClick.invoke();
    });
}

template <class T>
T* componentOf(const Ref<SceneObject>& object) {
    return object ? object->getComponent<T>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- start

void DefeatManager::start() {
    // Time stands still behind the start panel, and Controller ignores presses meanwhile;
    // beginPlay() sets it going.
    world().clock().timeScale = 0.0f;
    player = world().findWithTag("Player");
    musicHolder = world().findWithTag("Music");
    if (musicHolder) {
        themeMusic = musicHolder->getComponent<AudioSource>();
        // The sound effects play through the first child of the music object, apart from the
        // theme, so pausing the theme does not silence them.
        if (SceneObject* effects = musicHolder->child(0))
            genericAudioSource = effects->getComponent<AudioSource>();
    }
    if (SceneObject* stars = world().findWithTag("StarCounter"))
        starCounter = stars->getComponent<ui::Text>();
    if (themeMusic) themeMusic->play();
    wireButtons();
    // A new run chosen on the screen before: under way without the start panel.
    if (GameSession* session = GameSession::of(world()); session && session->playAtOnce) {
        // Used up at once, so that a later reload which does not ask for it shows the start panel
        // again.
        session->playAtOnce = false;
        beginPlay();
    }
}

// Joins a button to a method of this component. The listener holds a reference that reads empty
// once the component is gone, and a click then does nothing. An empty button is skipped.
void DefeatManager::onClick(const Ref<ui::Button>& button, void (DefeatManager::*handler)()) {
    if (!button) return;
    Ref<DefeatManager> self(this);
    button->onClick.addListener([self, handler] {
        if (self) (self.get()->*handler)();
    });
}

void DefeatManager::wireButtons() {
    onClick(adBtn, &DefeatManager::clickAd);
    onClick(characterBtn, &DefeatManager::clickCarousel);
    onClick(levelBtn, &DefeatManager::clickCarousel);
    onClick(resumeBtn, &DefeatManager::clickResume);
    onClick(buyPlayBtn, &DefeatManager::clickBuyPlay);
    onClick(backToLevel, &DefeatManager::clickBack);
    onClick(buyPlayLevelBtn, &DefeatManager::clickBuyPlayLevel);
    onClick(backToStartLevel, &DefeatManager::clickBack);
    onClick(playAgainBtn, &DefeatManager::PlayAgain);
    // The result screen's carousel buttons do what the start panel's do.
    forwardClick(resultCharacterBtn, characterBtn);
    forwardClick(resultLevelBtn, levelBtn);
}

void DefeatManager::clickAd() {
    playBtnClick();
    AdsManager::HideBanner();
    AdBtnClicked();
}

// Opens the way to either carousel: the theme pauses here, and clickBack() plays it again.
void DefeatManager::clickCarousel() {
    playBtnClick();
    AdsManager::HideBanner();
    if (themeMusic) themeMusic->pause();
}

void DefeatManager::clickResume() {
    playBtnClick();
    beginPlay();
}

// Starts play from the resume button or straight from start(). The panel hidden is the parent of
// the resume button, and the one shown is the parent of `gameplayGUI`, not that object itself.
void DefeatManager::beginPlay() {
    world().clock().timeScale = 1.0f;
    if (resumeBtn) setActive(resumeBtn->sceneObject().parent(), false);
    if (gameplayGUI) setActive(gameplayGUI->parent(), true);
}

// In the play state (child 0 shown) the chosen item is owned: a new run
// with it, under way at once. Otherwise the carousel's own handler plays its
// sounds.
void DefeatManager::clickBuyPlay() {
    // The child count is tested first, as a button without children has no child 0 to ask.
    if (buyPlayBtn && buyPlayBtn->sceneObject().childCount() > 0 &&
        buyPlayBtn->sceneObject().child(0)->activeSelf())
        PlayAgain();
}

void DefeatManager::clickBuyPlayLevel() {
    if (buyPlayLevelBtn && buyPlayLevelBtn->sceneObject().childCount() > 0 &&
        buyPlayLevelBtn->sceneObject().child(0)->activeSelf())
        PlayAgain();
}

void DefeatManager::clickBack() {
    playBtnClick();
    if (themeMusic) themeMusic->play();
}

// ---------------------------------------------------------------- defeat

void DefeatManager::ConfigureDefeatGUI(SceneObject* deathGameObject, const std::string& collisionDir) {
    if (isDead_) return;
    buzz(world(), kDefeatBuzzMs);
    playOnce(getRandomFallClip());
    PlayerReassamble(collisionDir);
    startRoutine(ActivateDefeatGUI(deathGameObject));
    if (onDefeat) onDefeat(deathGameObject, collisionDir);
}

void DefeatManager::PlayerReassamble(const std::string& collisionDir) {
    // Set before the player is looked at, so the defeat counts even when there is no player object
    // to let fall.
    isDead_ = true;
    if (!player) return;
    if (auto* controller = player->getComponent<Controller>()) controller->setEnabled(false);
    if (auto* animator = player->getComponent<Animator>()) animator->setEnabled(false);
    auto* body = player->getComponent<RigidBody>();
    if (body) {
        // Sideways motion stops and the vertical speed is halved: a rise of 8 becomes 4, a fall of
        // -10 becomes -5.
        body->setVelocity({0.0f, body->velocity().y * 0.5f});
        body->setGravityScale(kFallGravityScale);
    }

    // The view and the background stay where they are while the figure falls away.
    auto* camera = player->getComponentInChildren<Camera>();
    playerCamera = camera ? &camera->sceneObject() : nullptr;
    auto* selector = player->getComponent<LevelSelector>();
    activeLevelGOBackground = selector ? selector->activeLevelGOBackground.get() : nullptr;
    // PlayerAssemble() puts these two back under the player. The player itself may carry the
    // camera, and is then left where it is.
    for (SceneObject* detached : {playerCamera.get(), activeLevelGOBackground.get()})
        if (detached && detached != player.get()) detached->setParent(nullptr, true);

    // The figure: the character visual, or a jetpack attached after it.
    const int count = player->childCount();
    SceneObject* figure = count > 0 ? player->child(count - 1) : nullptr;

    const bool left = collisionDir == "Left";
    // With any other direction the player just falls, without a push or a tilt.
    if (!left && collisionDir != "Right") return;
    const Vec2 right = rotated({1.0f, 0.0f}, sceneObject().rotation());
    // The push goes away from the side that was hit: "Left" sends the player to the right, "Right"
    // to the left.
    const Vec2 away = left ? right : -right;
    if (body) {
        // The lift is for a player who is falling or level; one still rising keeps only the halved
        // speed.
        if (body->velocity().y <= 0.0f) body->addForce({0.0f, kLift});
        body->addForce(away * kSidePush);
    }
    if (figure) figure->setLocalRotation(left ? -kTilt : kTilt);
}

// The object that caused the death comes as a reference held by value, because it may be destroyed
// during the wait.
Routine DefeatManager::ActivateDefeatGUI(Ref<SceneObject> deathGameObject) {
    co_await waitSeconds(kDefeatDelay);
    auto* body = componentOf<RigidBody>(player);
    if (body) body->setGravityScale(0.0f);
    deathCauseGO = deathGameObject;
    showNextCharacterHint();

    if (auto* sprite = componentOf<SpriteRenderer>(player)) sprite->setEnabled(false);
    if (player && player->childCount() > 0) {
        SceneObject* last = player->child(player->childCount() - 1);
        if (last->nameStartsWith("JetPack")) last->setActive(false);
    }
    world().clock().timeScale = 0.0f;
    // A message about the climb has no place over what comes now.
    if (auto* labels = componentOf<LabelsManager>(player)) labels->hideMessage();
    // The offer comes once; the flag below is set on either path, so a second defeat after a
    // revival shows the result. Nothing is recorded while the offer is open, since a revival
    // carries on the same run.
    if (isAdDefeatScreenShown || !adDefeatScreen) {
        ShowResult();
    } else {
        // The offer waits in silence.
        if (themeMusic) themeMusic->pause();
        adDefeatScreen->setActive(true);
    }
    isAdDefeatScreenShown = true;
}

// How many stars the next character still costs, or that one can be had.
void DefeatManager::showNextCharacterHint() {
    if (!characterBtn || characterBtn->sceneObject().childCount() < 2) return;
    SceneObject* hint = characterBtn->sceneObject().child(0);
    SceneObject* change = characterBtn->sceneObject().child(1);
    const std::int64_t stars = starCounter ? labelCount(starCounter->text) : 0;
    const std::int64_t missing = kCharacterPrice - stars;
    const auto* selector = componentOf<LevelSelector>(player);
    const GameProgressData* progress = progressRecord();
    // Tested before the price: with as many characters unlocked as exist, there is nothing left to
    // save for, however few stars there are.
    if (selector && progress && selector->charactersGO.size() == progress->unlockedCharacters.size()) {
        if (auto* translator = change->getComponent<Translator>())
            translator->TextId = std::string(textid::CharacterChange);
        hint->setActive(false);
        change->setActive(true);
    } else if (missing > 0) {
        if (SceneObject* number = hint->child(0))
            if (auto* text = number->getComponent<ui::Text>()) text->text = std::to_string(missing);
        hint->setActive(true);
        change->setActive(false);
    } else {
        hint->setActive(false);
        change->setActive(true);
    }
}

// ---------------------------------------------------------------- restart and revival

void DefeatManager::recordRun() {
    if (outcome_) return;
    RunOutcome run;
    run.score = uiManager && uiManager->currentScoreText ? labelCount(uiManager->currentScoreText->text) : 0;
    GameSession* session = GameSession::of(world());
    if (session && session->daily.active()) {
        run.dailyDate = session->daily.date;
        // The date and the old best are read before endDailyRun(), which ends the day they belong
        // to.
        run.best = session->dailyBests.best(run.dailyDate);
        endDailyRun(world(), run.score);
    } else if (session && session->slowerRun()) {
        // Its own best: the progress record's scores are those of full speed.
        run.slower = true;
        run.best = session->slowerBest.best();
        std::string problem;
        session->slowerBest.offer(run.score, &problem);
        if (!problem.empty()) world().log().error(problem);
    } else if (GameProgressData* progress = progressRecord()) {
        // The old best is kept before the record is raised, or the comparison below could never
        // find a new one. A score of 45 against a best of 40 is a new best; 40 against 40 is not.
        run.best = progress->topScore;
        if (run.score > progress->topScore) progress->topScore = run.score;
        progress->lastScore = run.score;
        saveProgress();
    }
    run.newBest = run.score > run.best;
    if (session) {
        run.seed = session->runSeed;
        // Counted like any run above; once beaten, the runs after it are the
        // player's own again.
        run.challenge = session->challengeScore();
        if (run.challengeBeaten()) session->challenge.reset();
    }
    outcome_ = std::move(run);
}

void DefeatManager::ShowResult() {
    recordRun();
    setActive(adDefeatScreen.get(), false);
    setActive(gameplayGUI.get(), false);
    setActive(defeatScreen.get(), true);
    world().clock().timeScale = 0.0f;
    if (themeMusic) themeMusic->play();
    AdsManager::ShowBanner();
}

// Starts the same kind of run again: a daily climb on its own date, any other with `playAtOnce`
// set. Both end in a reload, whose own recordRun() then finds the outcome already there.
void DefeatManager::PlayAgain() {
    playBtnClick();
    // Recorded first: the end of a daily climb clears its day.
    recordRun();
    if (outcome_ && outcome_->daily())
        beginDailyClimb(world(), outcome_->dailyDate);
    else if (GameSession* session = GameSession::of(world()))
        session->playAtOnce = true;
    ResumeAndRestartGame();
}

void DefeatManager::ResumeAndRestartGame() {
    world().clock().timeScale = 1.0f;
    if (themeMusic) themeMusic->play();
    // Has to come before the reload, as the score is read from a label of the present scene.
    recordRun();
    AdsManager::ShowBanner();
    world().reloadScene(world().activeSceneIndex());
}

// Brings the player back after a defeat by undoing PlayerReassamble(): controls, animation,
// gravity, and the camera and background as children again. Time is not touched here; ResumeGame()
// sets it going. `onRevival` is called last, when these parts are in place.
void DefeatManager::PlayerAssemble() {
    isDead_ = false;
    if (player) {
        if (auto* controller = player->getComponent<Controller>()) controller->setEnabled(true);
        if (auto* animator = player->getComponent<Animator>()) animator->setEnabled(true);
        if (auto* body = player->getComponent<RigidBody>()) body->setGravityScale(kFallGravityScale);
        for (SceneObject* detached : {playerCamera.get(), activeLevelGOBackground.get()})
            if (detached && detached != player.get()) detached->setParent(player.get(), true);
    }
    if (onRevival) onRevival();
}

void DefeatManager::ResumeGame() {
    world().clock().timeScale = 1.0f;
    if (themeMusic) themeMusic->play();
}

void DefeatManager::playBtnClick() {
    playOnce(btnClickClip);
}

void DefeatManager::playOnce(const ClipPtr& clip) {
    if (genericAudioSource) genericAudioSource->playOneShot(clip);
}

ClipPtr DefeatManager::getRandomFallClip() {
    const ClipPtr* clip = pickRandom(world().random(), fallClips);
    return clip ? *clip : nullptr;
}

// ---------------------------------------------------------------- video for stars

void DefeatManager::AdBtnClicked() {
    // The three outcomes in order: the stars are paid and the scene reloads, the scene reloads
    // without stars, or only a notice appears.
    showRewardedVideo(
        *this, [this] { SuccessCoins(); }, [this] { ResumeAndRestartGame(); }, [this] { sayNoVideo(); });
}

void DefeatManager::sayNoVideo() {
    if (noVideoNotice) noVideoNotice->show();
}

// The star label is left alone: the reload shows the new total.
void DefeatManager::SuccessCoins() {
    playOnce(adSuccessClip);
    if (GameProgressData* progress = progressRecord()) {
        // A saturating sum stays at the largest value instead of wrapping round. It is saved
        // before the reload, which happens even without a progress record.
        progress->currentStars = addSaturated(progress->currentStars, kVideoStars);
        saveProgress();
    }
    ResumeAndRestartGame();
}

// The player, the music object and the star counter are not listed, since start() finds them by
// tag.
void DefeatManager::wiring(Wiring& wiring) const {
    wiring.need("uiManager", uiManager)
        .need("defeatScreen", defeatScreen)
        .need("playAgainBtn", playAgainBtn)
        .need("resultCharacterBtn", resultCharacterBtn)
        .need("resultLevelBtn", resultLevelBtn)
        .need("noVideoNotice", noVideoNotice)
        .need("gameplayGUI", gameplayGUI)
        .need("adBtn", adBtn)
        .need("characterBtn", characterBtn)
        .need("levelBtn", levelBtn)
        .need("resumeBtn", resumeBtn)
        .need("buyPlayBtn", buyPlayBtn)
        .need("backToLevel", backToLevel)
        .need("buyPlayLevelBtn", buyPlayLevelBtn)
        .need("backToStartLevel", backToStartLevel)
        .need("btnClickClip", btnClickClip)
        .need("adSuccessClip", adSuccessClip)
        .need("adDefeatScreen", adDefeatScreen)
        .needAll("fallClips", fallClips);
}

}  // namespace dj
