/*
 * Keeps the score, best, star and sound displays of a run up to date. awake() finds the rectangles
 * and the camera, start() picks the best to measure against, and from then on SetCurrentScore()
 * drives the texts, the bonus stars and the widening. It moves bestShown_, bounsStarsGrade and
 * currentScoreGrade forward only, so a lower score later changes just the score text. Sound and
 * pause share showSoundState(), which leaves the saved choice alone.
 */
#include "game/hud/UiManager.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/core/GameSession.h"
#include "game/core/Saturating.h"
#include "game/core/SavedProgress.h"
#include "game/core/TranslationKeys.h"
#include "game/core/TranslatorManager.h"
#include "game/services/AdsManager.h"

namespace dj {

namespace {

ui::RectTransform* rectOf(SceneObject* object) {
    return object ? object->getComponent<ui::RectTransform>() : nullptr;
}

// Multiplies the present width, so calls add up: two at 1.2 give 1.44 times the first width.
void widen(const Ref<ui::RectTransform>& rect, float factor) {
    if (rect) rect->sizeDelta.x *= factor;
}

// The search goes on behind the inserted text, so a `with` that contains `what` cannot loop
// forever. `what` must not be empty.
void replaceAll(std::string& text, std::string_view what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The score display grows one step for each digit threshold it passes, but
// only from the grade just below: a score that skips a range never widens.
struct Grade {
    // Both ends belong to the range.
    float from, to;
    // The currentScoreGrade the display must have for this step to apply.
    int required;
};
constexpr std::array kGrades{Grade{100, 999, 0}, Grade{1000, 9999, 1}, Grade{10000, 99999, 2},
                             Grade{100000, 999999, 3}};
// widestScoreFactor() counts kScoreGrades steps, about 2.07 times for four. A grade added here
// alone would outgrow the room the scene leaves.
static_assert(kGrades.size() == UiManager::kScoreGrades);

}  // namespace

void UiManager::awake() {
    if (currentScoreText) {
        scoreCurrentTextRectTrans = rectOf(&currentScoreText->sceneObject());
        scoreBckgCurrentTextRectTrans = rectOf(currentScoreText->sceneObject().parent());
    }
    if (topScoreText) {
        scoreTopTextRectTrans = rectOf(&topScoreText->sceneObject());
        scoreBckgTopTextRectTrans = rectOf(topScoreText->sceneObject().parent());
    }
    SceneObject* camera = world().findWithTag("MainCamera");
    mainCam = camera ? camera->getComponent<Camera>() : nullptr;
    // Read once; without a camera the default ratio stays.
    if (mainCam) aspectRatio = mainCam->aspect();
}

void UiManager::start() {
    GameProgressData* progress = progressRecord();
    // A daily climb is measured against its day's best, a slower run
    // against the slower runs' best.
    const GameSession* session = GameSession::of(world());
    const bool daily = session && session->daily.active();
    const bool slower = session && session->slowerRun();
    // Daily wins over slower. With neither, the saved top score counts, or 0 without a record.
    const int best = daily      ? session->dailyBests.best(session->daily.date)
                     : slower   ? session->slowerBest.best()
                     : progress ? progress->topScore
                                : 0;
    if (dailyMark) dailyMark->setActive(daily);
    if (slowerMark) slowerMark->setActive(slower);
    if (currentScoreText) currentScoreText->text = "0";
    // Also sets bestShown_, which SetCurrentScore() compares with.
    showBest(best);
    if (totalStarsTxt && progress) totalStarsTxt->text = std::to_string(progress->currentStars);
    ManageSoundState();
    // Called once, as widening multiplies. A best passed during the run changes the line's text
    // but not its width.
    SetTopScoreSubstrateWidth(best);
    if (tutorialTap) tutorialTap->setActive(progress && !progress->isTutorialTapShown);
    player = world().findWithTag("Player");
    AdsManager::ShowBanner();
}

void UiManager::SetCurrentScore(float topScore) {
    const std::int32_t n = roundedCount(topScore);  // halves go to the even neighbour
    if (currentScoreText) currentScoreText->text = std::to_string(n);
    if (n > bestShown_) showBest(n);
    // The product is taken in 64 bits so that it cannot overflow. A leap from 8 to 35 gives the
    // star for 10 now; the one for 20 waits for the next call.
    if (n >= 10LL * bounsStarsGrade) {
        ++bounsStarsGrade;
        ActivateStarAnim();
    }
    widenScoreDisplay(topScore);
}

void UiManager::widenScoreDisplay(float topScore) {
    for (const Grade& g : kGrades) {
        // At grade 0 a score of 150 widens the display and sets grade 1, so 180 then changes
        // nothing. A leap from 90 to 1200 finds grade 0 where 1 is required, and is passed over.
        if (topScore < g.from || topScore > g.to || currentScoreGrade != g.required) continue;
        currentScoreGrade = g.required + 1;
        widen(scoreCurrentTextRectTrans, kWidening);
        widen(scoreBckgCurrentTextRectTrans, kWidening);
        return;
    }
}

void UiManager::ActivateStarAnim() {
    const Vec2 at = player ? player->position() : Vec2{};
    if (starEarnedPrefab) {
        SceneObject& star = world().instantiate(starEarnedPrefab, {at.x, at.y + 2.0f});
        if (auto* sound = star.getComponent<AudioSource>()) sound->play();
        // The effect takes part in no contacts.
        if (auto* box = star.getComponent<BoxCollider>()) box->setEnabled(false);
        startRoutine(DestroyObyAfterAnim(star.getComponent<Animator>()));
    }
    int stars = 0;
    if (totalStarsTxt) {
        // The label counts up from its own text and the record from its own number. Where there is
        // a record, its count is the one logged.
        stars = addSaturated(labelCount(totalStarsTxt->text), 1);
        totalStarsTxt->text = std::to_string(stars);
    }
    if (GameProgressData* progress = progressRecord()) {
        progress->currentStars = addSaturated(progress->currentStars, 1);
        stars = progress->currentStars;
        saveProgress();
    }
    // The grade was raised before this call, hence the minus 1: the star at 10 points finds grade
    // 2 and logs 10.
    world().log().debug("Bonus star at " + std::to_string(10 * (bounsStarsGrade - 1)) +
                        " points: " + std::to_string(stars) + " stars");
}

Routine UiManager::DestroyObyAfterAnim(Ref<Animator> starPickUpAnim) {
    // The animator has entered its state by the end of the frame.
    co_await endOfFrame();
    // Tested after the wait, as the star may be gone by then. The state's length is the delay
    // before the star is destroyed.
    if (starPickUpAnim) world().destroy(starPickUpAnim->sceneObject(), starPickUpAnim->currentStateLength());
}

void UiManager::SetTopScoreSubstrateWidth(int topScore) {
    // One factor for the whole width, not a step per digit: a best of 2500 gives 1.4 at once.
    float factor = 1.0f;
    if (topScore >= 100 && topScore <= 999)
        factor = 1.2f;
    else if (topScore >= 1000 && topScore <= 9999)
        factor = 1.4f;
    else if (topScore >= 10000 && topScore <= 99999)
        factor = 1.6f;
    else if (topScore >= 100000 && topScore <= 999999)
        factor = 1.8f;
    // An exact comparison works, since the factor is still the literal when no range matched:
    // below 100 or above 999999 the scene's width stays.
    if (factor == 1.0f) return;
    widen(scoreTopTextRectTrans, factor);
    widen(scoreBckgTopTextRectTrans, factor);
}

void UiManager::showBest(int best) {
    // Set before the label is tested, so the threshold holds without a label too.
    bestShown_ = best;
    if (!topScoreText) return;
    std::string line = TranslatorManager::Text(world(), textid::ScoreTop);
    replaceAll(line, "%s", std::to_string(best));
    topScoreText->text = std::move(line);
}

void UiManager::showSoundState(bool on) {
    world().audio().setGlobalVolume(on ? 1.0f : 0.0f);
    if (soundOn) soundOn->setActive(on);
    if (soundOff) soundOff->setActive(!on);
}

void UiManager::ManageSoundState() {
    const GameProgressData* progress = progressRecord();
    // Without a record the sound is on.
    showSoundState(!progress || progress->isSoundOn);
}

void UiManager::setSoundOnOff(SceneObject* button) {
    if (!button || button->childCount() < 2) return;
    button->child(0)->setActive(!button->child(0)->activeSelf());
    button->child(1)->setActive(!button->child(1)->activeSelf());
    // Child 0 is the picture for sound on, and its state after the flip is the new choice. The two
    // pictures must start in opposite states, as each is just flipped.
    const bool on = button->child(0)->activeSelf();
    world().audio().setGlobalVolume(on ? 1.0f : 0.0f);
    if (GameProgressData* progress = progressRecord()) {
        progress->isSoundOn = on;
        saveProgress();
    }
}

void UiManager::setPauseOnOff(SceneObject* button) {
    if (!button || button->childCount() < 2) return;
    button->child(0)->setActive(!button->child(0)->activeSelf());
    button->child(1)->setActive(!button->child(1)->activeSelf());
    // Child 0 showing means the game runs; the time scale, the panel and the sound all follow from
    // it.
    const bool running = button->child(0)->activeSelf();
    world().clock().timeScale = running ? 1.0f : 0.0f;
    if (pausePanel) pausePanel->setActive(!running);
    // A pause mutes the game and shows it muted, but leaves the player's own
    // sound choice in the record alone: resuming brings back that choice.
    if (running)
        ManageSoundState();
    else
        showSoundState(false);
}

void UiManager::wiring(Wiring& wiring) const {
    // dailyMark and slowerMark are optional, so they are not listed.
    wiring.need("currentScoreText", currentScoreText)
        .need("topScoreText", topScoreText)
        .need("totalStarsTxt", totalStarsTxt)
        .need("soundOn", soundOn)
        .need("soundOff", soundOff)
        .need("pausePanel", pausePanel)
        .need("tutorialTap", tutorialTap)
        .need("tutorialMove", tutorialMove)
        .need("starEarnedPrefab", starEarnedPrefab);
}

}  // namespace dj
