#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Wiring.h"
#include "game/core/Tuning.h"

namespace dj {

// The score markers, on the player beside its Controller. At the start of a
// run a marker stands at the height of the best score (from 10 points on)
// and one at the previous run's (from 5 points on, at least 5 below the
// best). When the running score passes one, the landing logic retires it:
// it plays "TopScore_destroy" and goes after a second, the message panel
// `scoreLabel` says so for four seconds, and passing the best score also
// sets off ten fireworks around the player.
//
// On a challenge's platforms a third marker stands at the score to beat
// (the best and last markers give way within kLeastChallengeGap of it);
// passing it says so, with fireworks.
//
// Heights and scores correspond at one platform step per point, from score
// 1 at height 0. Each marker's caption ("BEST: 42", "LAST: 20") is the text
// mesh found on it, written when it is placed.
class LabelsManager : public Component {
  public:
    static constexpr float kStep = tuning::kStep;
    static constexpr std::int32_t kLeastBestScore = 10;
    static constexpr std::int32_t kLeastLastScore = 5;
    static constexpr std::int32_t kLeastGap = 5;  // the last score lies at least this far below the best
    static constexpr std::int32_t kLeastChallengeGap = 2;  // points between it and another marker
    static constexpr float kRetireTime = 1.0f;             // game seconds of the vanishing animation
    // Game seconds the message shows: long enough to read, short enough to
    // leave the field to the climb.
    static constexpr float kMessageTime = 1.2f;
    static constexpr int kFireworks = 10;
    static constexpr int kReducedFireworksEvery = 3;  // with reduced motion: 4 of the 10
    static constexpr float kFireworksWithin = 2.5f;   // game seconds from passing the best score
    static constexpr Vec2 kFireworksReach{6.0f, 6.0f};

    SceneObject* TopScorePrefabInstantiated() const { return topScorePrefabInstantiated.get(); }
    void TopScorePrefabInstantiated(SceneObject* marker) { topScorePrefabInstantiated = marker; }
    SceneObject* LastScorePrefabInstantiated() const { return lastScorePrefabInstantiated.get(); }
    void LastScorePrefabInstantiated(SceneObject* marker) { lastScorePrefabInstantiated = marker; }
    SceneObject* ChallengePrefabInstantiated() const { return challengePrefabInstantiated.get(); }

    // The marker of both scores, with an Animator that has "TopScore_destroy".
    Template topScorePrefab;
    // The message panel, inactive while no message shows; child 0 holds its text.
    Ref<SceneObject> scoreLabel;
    // One firework: an audio source, and an Animator whose first state is its burst.
    Template fireworksPrefab;
    std::vector<ClipPtr> fireworksClips;

    // Retires the marker of "topScore", "lastScore" or "challenge", once: a
    // call while it retires, after it is gone or with any other text does
    // nothing.
    void destroyScoreLabel(const std::string& scoreType);
    // Takes the message off the screen now (the run has stopped: a defeat).
    void hideMessage();

    // Where the marker of `topScore` points stands: (0, topScore x kStep).
    static Vec2 topScoreToPosition(std::int32_t topScore);

  protected:
    const char* componentName() const override { return "LabelsManager"; }
    void wiring(Wiring& wiring) const override;
    void start() override;

  private:
    SceneObject* placeMarker(std::int32_t score, std::string_view captionId);
    Routine scoreCoroutine(std::string scoreType);
    // The marker's vanishing animation, and its end a second later.
    void retire(const Ref<SceneObject>& marker, const std::string& scoreType);
    void setScoreLabelText(const std::string& scoreType);
    void instantiateFireworks(Vec2 playerPosition);
    Routine instantiateFireworksDelay(Vec2 playerPosition, int index);
    Routine DestroyObyAfterAnim(Ref<Animator> fireWorksAnim);

    Ref<SceneObject> topScorePrefabInstantiated;
    Ref<SceneObject> lastScorePrefabInstantiated;
    Ref<SceneObject> challengePrefabInstantiated;
    bool isTopScoreCorutineStarted = false;
    bool isLastScoreCorutineStarted = false;
    bool isChallengeCoroutineStarted = false;
    std::int32_t challengeScore_ = 0;
};

}  // namespace dj
