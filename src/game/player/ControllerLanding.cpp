// The landing score of Controller: every landing on a drifting platform scores,
// and perfect landings in a row build a combo with its effects.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/RandomPick.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/World.h"
#include "game/core/DataManager.h"
#include "game/core/DrawOrder.h"
#include "game/core/GameSession.h"
#include "game/core/TranslationKeys.h"
#include "game/core/TranslatorManager.h"
#include "game/hud/LabelsManager.h"
#include "game/hud/UiManager.h"
#include "game/player/Controller.h"
#include "game/player/LabelPlaces.h"
#include "game/player/Launch.h"
#include "game/player/TimingPhrase.h"
#include "game/world/LevelElementSpawner.h"
#include "game/world/PlatformMovement.h"

namespace dj {

// The two bounds may come in either order and both ends count as inside: 0.5 lies between 1 and 0,
// and so does 1 itself.
bool Controller::IsBetween(double testValue, double bound1, double bound2) {
    if (bound1 > bound2) return bound2 <= testValue && testValue <= bound1;
    return bound1 <= testValue && testValue <= bound2;
}

// Scores one landing. The counter is both the combo length and the points: a plain landing gives
// 1, the first perfect one after it 2, the next 3, and a miss goes back to 1. From a score of 0,
// two perfect landings and a miss give 2, 5 and 6. A call with another `param` or no object
// changes nothing, so a tapped jump stays open for timing.
void Controller::OnPlayerDetected(SceneObject* obj, const std::string& param) {
    if (param != "true" || !obj) return;

    // Perfect: within 0.3 of the platform landed on before, in single
    // precision; of x = 0 when there is none (or it is gone).
    const float x = obj->position().x;
    const float around = lastJumpedPlatform ? lastJumpedPlatform->position().x : 0.0f;
    // With the platform before at x = 1.0 the range is about 0.7 to 1.3: a landing at 1.25 is
    // perfect, one at 1.4 is not.
    const bool perfect = IsBetween(x, around - kPerfectReach, around + kPerfectReach);
    // Must come before timeLanding() and activateComboEffect(), which store the new labels in the
    // same two references; later it would remove the labels just made.
    clearLandingLabels();
    timeLanding(*obj, around);
    buzz(world(), perfect ? kPerfectBuzzMs : kLandingBuzzMs);
    if (perfect) {
        ++counterPerfectJump;
        if (comboStarsPrefab) {
            const Vec2 p = sceneObject().position();
            world().destroy(world().instantiate(comboStarsPrefab, {p.x, p.y - 1.0f}), 1.0f);
        }
    } else {
        counterPerfectJump = 1;
    }
    // Only now, after `around` has been read: set earlier, the platform would be compared with
    // itself and every landing would be perfect.
    lastJumpedPlatform = obj;

    // Runs from the back, so an erase moves only entries already looked at. The test comes before
    // the decrement, which keeps an empty list from wrapping the unsigned index.
    for (auto i = spawnedPlatformsList.size(); i-- > 0;)
        if (!spawnedPlatformsList[i]) spawnedPlatformsList.erase(spawnedPlatformsList.begin() + i);
    // The platform just landed on has to be the last entry: activateComboEffect() places its label
    // by it.
    spawnedPlatformsList.emplace_back(obj);

    const int points = counterPerfectJump;
    topScore += static_cast<float>(points);
    const float rounded = std::nearbyint(topScore);  // halves to the even neighbour
    if (uiManager) uiManager->SetCurrentScore(rounded);
    if (points > 1) {
        activateComboEffect();
        readjustLabelYposition();
    }
    perfectLandings_ += perfect;
    // A plain landing counts as 0, so a run without a perfect landing reports no combo.
    bestCombo_ = std::max(bestCombo_, points > 1 ? points : 0);
    world().log().debug("Landing on " + obj->name() + ": +" + std::to_string(points) +
                        (points > 1 ? " combo" : "") + ", score " + std::to_string(std::lrint(rounded)));

    if (levelElementSpawner) levelElementSpawner->spawnRandomLevelElement();
    // A combo has already done this through readjustLabelYposition(), but a plain landing can pass
    // a record as well.
    destroyLabels();
}

// Only a tap's own jump is timed. The flag is used up before the other checks, so a landing that
// is turned down here cannot leave its tap to be counted at a later one.
void Controller::timeLanding(SceneObject& platform, float target) {
    const bool timed = timedJump_;
    timedJump_ = false;
    if (!timed) return;
    const auto* launch = sceneObject().getComponent<Launch>();
    // A throw since the tap has changed the count, so the time of landing no longer follows from
    // the tap.
    if (launch && launch->throws() != throwsAtJump_) return;
    const auto* drift = platform.getComponent<PlatformMovement>();
    if (!drift) return;
    const auto [left, right] = drift->limits();
    const auto offset = tapOffset(platform.position().x, drift->currentDirection(), drift->currentSpeed(),
                                  target, left, right);
    if (!offset) return;
    // The offset is kept for the run's timings even when the player has switched the label off.
    timings_.add(*offset);
    if (settingsOf(world()).timingLabel) showTimingLabel(platform, *offset);
}

void Controller::showTimingLabel(const SceneObject& platform, double offset) {
    if (!timingLabelPrefab) return;
    SceneObject& label = world().instantiate(timingLabelPrefab, labelplaces::timing(platform.position()));
    if (auto* mesh = label.getComponent<TextMesh>()) mesh->text = timingPhrase(world(), offset);
    world().destroy(label, kTimingLabelLife);
    // Remembered so that a landing within the label's lifetime can remove it early.
    timingLabel_ = label;
}

void Controller::clearLandingLabels() {
    for (Ref<SceneObject>* old : {&comboLabel_, &timingLabel_}) {
        if (*old) world().destroy(**old);
        *old = {};
    }
}

// Shows the "+N" label, flashes the platforms landed on and plays a clip. Each part depends on its
// own template or component, so one that is empty does not hold back the others.
void Controller::activateComboEffect() {
    const SceneObject* landed = spawnedPlatformsList.empty() ? nullptr : spawnedPlatformsList.back().get();
    if (comboJumpScorePrefab && landed) {
        SceneObject& label = world().instantiate(comboJumpScorePrefab, {0.0f, 0.0f});
        if (auto* mesh = label.getComponent<TextMesh>()) {
            // The text goes in before the label is placed, since comboLabelPlace() works out the
            // width from its length.
            mesh->text = "+" + std::to_string(counterPerfectJump);
            mesh->sortingOrder = order::kComboLabel;
        }
        label.setPosition(comboLabelPlace(label, landed->position()));
        world().destroy(label, kComboLabelLife);
        comboLabel_ = label;
    }
    // No platform flash for a player who asked for fewer flashes.
    if (comboFadePlatfromPrefab && !settingsOf(world()).reducedMotion)
        for (const auto& platform : spawnedPlatformsList)
            if (platform)
                world().destroy(world().instantiate(comboFadePlatfromPrefab, platform->position()), 1.0f);
    if (audioSource) audioSource->playOneShot(getRandomComboClip());
}

// Beside the character, on the side of the view with room for the label at
// its widest (the title font's digits are under 0.6 em; the pop swells it by
// a quarter).
Vec2 Controller::comboLabelPlace(const SceneObject& label, Vec2 platform) const {
    const auto* mesh = label.getComponent<TextMesh>();
    const float em = mesh ? mesh->characterSize : 0.0f;
    const float characters = mesh ? static_cast<float>(mesh->text.size()) : 0.0f;
    // Half the width at the peak of the pop: "+12" has 3 characters, so (1.8 + 0.16) * 1.25 * 0.5
    // gives 1.225 em.
    const float halfWidth = (characters * 0.6f + 0.16f) * em * 1.25f * 0.5f;
    // Without a camera these wide bounds stand in for the edges of the view; with one, a margin of
    // 0.1 is kept on both sides.
    float left = platform.x - 100.0f, right = platform.x + 100.0f;
    if (const SceneObject* cameraObject = world().findWithTag("MainCamera"))
        if (const auto* camera = cameraObject->getComponent<Camera>()) {
            left = camera->viewRect().min.x + 0.1f;
            right = camera->viewRect().max.x - 0.1f;
        }
    return labelplaces::combo(platform, halfWidth, left, right);
}

ClipPtr Controller::getRandomComboClip() {
    const ClipPtr* clip = pickRandom(world().random(), comboClips);
    return clip ? *clip : nullptr;
}

// Lowers the score markers to make up for the combo's extra points. The shift adds to the present
// height: landings worth 2 and then 3 points lower a marker by 1 and then 2 steps, 3 in all.
void Controller::readjustLabelYposition() {
    if (labelsManager) {
        topScorePrefabInstantiated = labelsManager->TopScorePrefabInstantiated();
        lastScorePrefabInstantiated = labelsManager->LastScorePrefabInstantiated();
    }
    // A marker stands one step higher per point, and a combo landing gives
    // counterPerfectJump - 1 points more than the one step climbed.
    const float drop = static_cast<float>(counterPerfectJump - 1) * -kMarkerStep;
    for (const auto* marker : {&topScorePrefabInstantiated, &lastScorePrefabInstantiated})
        if (*marker) (*marker)->setPosition({0.0f, (*marker)->position().y + drop});
    if (SceneObject* challenge = labelsManager ? labelsManager->ChallengePrefabInstantiated() : nullptr)
        challenge->setPosition({0.0f, challenge->position().y + drop});
    destroyLabels();
}

// Removes the markers the score has passed; an equal score leaves a marker standing. With a best
// of 50 and a last score of 20, reaching 21 removes the "lastScore" marker and 51 the "topScore"
// one.
void Controller::destroyLabels() {
    if (!labelsManager || !DataManager::instance) return;
    const GameProgressData& progress = DataManager::instance->progress;
    if (topScore > static_cast<float>(progress.topScore))
        labelsManager->destroyScoreLabel("topScore");
    else if (topScore > static_cast<float>(progress.lastScore))
        labelsManager->destroyScoreLabel("lastScore");
    // The friend's score, whatever the player's own records are.
    if (const GameSession* session = GameSession::of(world());
        session && session->challengeScore() > 0 && topScore > static_cast<float>(session->challengeScore()))
        labelsManager->destroyScoreLabel("challenge");
}

}  // namespace dj
