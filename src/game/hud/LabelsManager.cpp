/*
 * Places up to three score markers at the start of a run and retires each with a message when it
 * is passed. `start` reads the saved scores and the session's challenge score, and keeps the
 * placed markers in references that `destroyScoreLabel` later tests. That call hands over to
 * `scoreCoroutine`, which vanishes the marker, shows the shared panel for a while and, for the
 * best score or a challenge, launches fireworks. Each firework runs in a routine of its own, and a
 * started flag per marker spans its message.
 */
#include "game/hud/LabelsManager.h"

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/core/RandomPick.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/GameSession.h"
#include "game/core/RunTally.h"
#include "game/core/TranslationKeys.h"
#include "game/core/TranslatorManager.h"

namespace dj {

namespace {
// `what` must not be empty: `find` would match at every position and the loop would never end. The
// search resumes behind the inserted text, so a replacement that contains `what` is not expanded
// again.
void replaceAll(std::string& text, std::string_view what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::string filled(std::string text, std::int32_t score) {
    replaceAll(text, "%s", std::to_string(score));
    return text;
}
}  // namespace

Vec2 LabelsManager::topScoreToPosition(std::int32_t topScore) {
    return {0.0f, static_cast<float>(topScore) * kStep};
}

// Without a DataManager no marker is placed and `challengeScore_` stays 0. The challenge score
// must be set before `clearOfChallenge` is called, since the lambda reads the member.
void LabelsManager::start() {
    if (!DataManager::instance) return;
    const std::int32_t best = DataManager::instance->progress.topScore;
    const std::int32_t last = DataManager::instance->progress.lastScore;
    const GameSession* session = GameSession::of(world());
    challengeScore_ = session ? session->challengeScore() : 0;
    // Near the challenge's marker another would only hide it.
    const auto clearOfChallenge = [this](std::int32_t score) {
        // With a challenge of 20 and a gap of 2, scores 19 to 21 give way, while 18 and 22 keep
        // their markers.
        return challengeScore_ <= 0 || std::abs(score - challengeScore_) >= kLeastChallengeGap;
    };
    // The last score is measured against `best` even if the best marker itself gave way to the
    // challenge's.
    if (best >= kLeastBestScore && clearOfChallenge(best))
        topScorePrefabInstantiated = placeMarker(best, textid::ScoreTop);
    // Written as the comparisons are: L < T - 4 is L <= T - 5, so the two
    // markers stand at least five steps apart.
    if (last < best - (kLeastGap - 1) && last != best && last >= kLeastLastScore && clearOfChallenge(last))
        lastScorePrefabInstantiated = placeMarker(last, textid::ScoreLast);
    if (challengeScore_ > 0)
        challengePrefabInstantiated = placeMarker(challengeScore_, textid::ChallengeMarker);
}

SceneObject* LabelsManager::placeMarker(std::int32_t score, std::string_view captionId) {
    if (!topScorePrefab) return nullptr;
    // One is taken off because score 1 lies at height 0: a score of 42 stands 41 steps up.
    SceneObject& marker = world().instantiate(topScorePrefab, topScoreToPosition(score - 1));
    if (auto* caption = marker.getComponentInChildren<TextMesh>()) {
        caption->text = filled(TranslatorManager::Text(world(), captionId), score);
    }
    return &marker;
}

void LabelsManager::destroyScoreLabel(const std::string& scoreType) {
    // The flag covers the time in which a retiring marker still exists and its reference is still
    // set. It is cleared after kMessageTime (1.2), later than the marker's end at kRetireTime
    // (1.0). Keep that order when tuning, or a call in between would retire the same marker twice.
    if ((topScorePrefabInstantiated && !isTopScoreCorutineStarted && scoreType == "topScore") ||
        (lastScorePrefabInstantiated && !isLastScoreCorutineStarted && scoreType == "lastScore") ||
        (challengePrefabInstantiated && !isChallengeCoroutineStarted && scoreType == "challenge"))
        startRoutine(scoreCoroutine(scoreType));
}

// `scoreType` is taken by value because it is read again after the wait, when the caller's string
// may be gone.
Routine LabelsManager::scoreCoroutine(std::string scoreType) {
    if (scoreType == "topScore") {
        isTopScoreCorutineStarted = true;
        retire(topScorePrefabInstantiated, scoreType);
        // The position is copied now, so the fireworks surround the spot where the score was
        // passed, even as the player climbs on.
        instantiateFireworks(sceneObject().position());
    } else if (scoreType == "lastScore") {
        isLastScoreCorutineStarted = true;
        retire(lastScorePrefabInstantiated, scoreType);
    } else if (scoreType == "challenge") {
        isChallengeCoroutineStarted = true;
        retire(challengePrefabInstantiated, scoreType);
        instantiateFireworks(sceneObject().position());
    }
    setScoreLabelText(scoreType);
    if (scoreLabel) scoreLabel->setActive(true);

    co_await waitSeconds(kMessageTime);

    if (scoreLabel) scoreLabel->setActive(false);
    if (scoreType == "topScore")
        isTopScoreCorutineStarted = false;
    else if (scoreType == "lastScore")
        isLastScoreCorutineStarted = false;
    else if (scoreType == "challenge")
        isChallengeCoroutineStarted = false;
}

void LabelsManager::hideMessage() {
    // Only the panel changes here: a waiting `scoreCoroutine` still runs to its end and clears its
    // flag.
    if (scoreLabel) scoreLabel->setActive(false);
}

void LabelsManager::retire(const Ref<SceneObject>& marker, const std::string& scoreType) {
    if (!marker) return;
    if (auto* animator = marker->getComponent<Animator>()) animator->play("TopScore_destroy");
    // The delay leaves the animation time to play before the object goes.
    world().destroy(*marker, kRetireTime);
    RunTally::add(world(), &RunTally::markersRetired);
    world().log().debug("Marker retired: " + scoreType);
}

void LabelsManager::setScoreLabelText(const std::string& scoreType) {
    SceneObject* line = scoreLabel ? scoreLabel->child(0) : nullptr;
    auto* text = line ? line->getComponent<ui::Text>() : nullptr;
    if (!text) return;
    if (scoreType == "topScore")
        text->text = TranslatorManager::Text(world(), textid::NewHighscore);
    else if (scoreType == "lastScore")
        text->text = TranslatorManager::Text(world(), textid::AbovePrevious);
    else if (scoreType == "challenge")
        text->text = filled(TranslatorManager::Text(world(), textid::ChallengeBeaten), challengeScore_);
    else
        text->text.clear();
}

void LabelsManager::instantiateFireworks(Vec2 playerPosition) {
    for (int i = 0; i < kFireworks; ++i) startRoutine(instantiateFireworksDelay(playerPosition, i));
}

Routine LabelsManager::instantiateFireworksDelay(Vec2 playerPosition, int index) {
    co_await waitSeconds(world().random().range(0.0f, kFireworksWithin));
    if (!fireworksPrefab) co_return;
    // Sideways the burst may fall on either side, but never below the player: from (2, 10) it
    // lands within x -4 to 8 and y 10 to 16.
    const float x = playerPosition.x + world().random().range(-kFireworksReach.x, kFireworksReach.x);
    const float y = playerPosition.y + world().random().range(0.0f, kFireworksReach.y);
    const ClipPtr* clip = pickRandom(world().random(), fireworksClips);
    // With reduced motion only every third goes off (its draws are made all
    // the same, so the game's random sequence does not depend on the setting).
    if (settingsOf(world()).reducedMotion && index % kReducedFireworksEvery != 0) co_return;
    SceneObject& firework = world().instantiate(fireworksPrefab, {x, y});
    if (auto* source = firework.getComponent<AudioSource>(); source && clip) source->playOneShot(*clip);
    // Counted after the early return, so the tally holds only fireworks that were launched: with
    // reduced motion those of index 0, 3, 6 and 9.
    RunTally::add(world(), &RunTally::fireworks);
    startRoutine(DestroyObyAfterAnim(firework.getComponent<Animator>()));
}

Routine LabelsManager::DestroyObyAfterAnim(Ref<Animator> fireWorksAnim) {
    // The animator has entered its first state by the end of the frame.
    co_await endOfFrame();
    // The state's length serves as the delay, so the object lasts as long as its burst.
    if (fireWorksAnim) world().destroy(fireWorksAnim->sceneObject(), fireWorksAnim->currentStateLength());
}

void LabelsManager::wiring(Wiring& wiring) const {
    wiring.need("topScorePrefab", topScorePrefab)
        .need("fireworksPrefab", fireworksPrefab)
        .need("scoreLabel", scoreLabel)
        .needAll("fireworksClips", fireworksClips);
}

}  // namespace dj
