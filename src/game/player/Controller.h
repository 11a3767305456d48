#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Wiring.h"
#include "game/core/EventListener.h"
#include "game/core/Tuning.h"
#include "game/player/TapTiming.h"

namespace dj {

class SceneObject;
class LabelsManager;
class LevelElementSpawner;
class DefeatManager;
class UiManager;
class AdDefeatManager;

// The player's component. It holds the player still until the first tap of a
// run, then switches gravity on; after that every tap is a jump attempt, granted
// while the player stands on a platform and is not rising. A tap on the pause
// or the sound control, one that a control of the UI took, or one in a frame
// in which game time stood still is none: the press of the play button, or of
// the pause toggle that resumes, is no tap on the play field. The player moves only
// up and down: the horizontal velocity is reset in every physics step.
//
// References to other components (labels, decoration spawner, defeat,
// heads-up display, continue offer) may be empty, and read empty once their
// component is gone; every read of an empty one is skipped, and the player
// then counts as alive and free to jump.
class Controller final : public Component {
  public:
    static constexpr float kGravityScale = 5.0f;
    static constexpr float kJumpForce = 500.0f;
    // A landing this close (horizontally) to the platform before is perfect.
    static constexpr float kPerfectReach = 0.3f;
    // The score markers stand one platform step apart per point.
    static constexpr float kMarkerStep = tuning::kStep;
    // The timing label of a landing goes this long after it appears.
    static constexpr float kTimingLabelLife = 0.9f;
    // The combo label is removed this long after it appears.
    static constexpr float kComboLabelLife = 1.5f;
    // The jetpack's thrust: a velocity, then a plain force on top of it.
    static constexpr Vec2 kJetPackVelocity{0.0f, 40.0f};
    static constexpr float kJetPackForce = 1250.0f;
    // A carried jetpack sits this far beside the player, on the side the
    // player's sprite faces away from.
    static constexpr float kJetPackSide = 0.24f;

    Ref<RigidBody> rb2d;
    Ref<LabelsManager> labelsManager;
    float moveInput = 0.0f;
    float speed = 10.0f;
    bool isStarted = false;
    float topScore = 0.0f;
    Ref<SceneObject> jetPackInstance;
    bool isGrounded = false;
    Ref<SceneObject> lastJumpedPlatform;
    std::int32_t counterPerfectJump = 1;
    Ref<SceneObject> topScorePrefabInstantiated;
    Ref<SceneObject> lastScorePrefabInstantiated;
    Ref<LevelElementSpawner> levelElementSpawner;
    Ref<AudioSource> audioSource;
    Ref<DefeatManager> defeatManager;
    Ref<UiManager> uiManager;
    Ref<SceneObject> rateMe;
    Ref<AdDefeatManager> adDefeatManager;
    Template comboJumpScorePrefab;
    std::vector<Ref<SceneObject>> spawnedPlatformsList;
    Template comboStarsPrefab;
    Template comboFadePlatfromPrefab;
    // The small label of a timed landing: a text mesh, written when it is placed.
    Template timingLabelPrefab;
    std::vector<ClipPtr> comboClips;

    // The pointer is over the pause or the sound control.
    bool UserUiClick();
    // The rate-the-game prompt is open.
    bool IsRateMeActive() const;
    // The landing handler, registered under "OnPlayerDetected": scores the
    // landing on `obj` when `param` is "true" (ControllerLanding.cpp).
    void OnPlayerDetected(SceneObject* obj, const std::string& param);

    // The jetpack `jetPack` is carried from now on: a child of the player,
    // placed beside it in every physics step of the run.
    void SetJetPack(SceneObject& jetPack);
    // Throws the player upward with the jetpack's thrust.
    void ActivateJetPack();
    // The carried jetpack beside the player: 0.24 to the right with
    // horizontal scale 1 when `flipX`, to the left with -1 otherwise.
    void PositionJetPack(bool flipX);

    // Perfect landings of this run, and its best combo (0: none), for the run summary.
    int perfectLandings() const { return perfectLandings_; }
    int bestCombo() const { return bestCombo_; }
    // How early or late the taps of this run's landings were: only landings
    // from a jump that a tap started and that no throw (a spring, the
    // jetpack) carried, on a platform that drifted.
    const TapTimings& tapTimings() const { return timings_; }

  protected:
    const char* componentName() const override { return "Controller"; }
    void wiring(Wiring& wiring) const override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(SceneObject& other) override;
    void onCollisionExit(SceneObject& other) override;
    void onDestroy() override;

  private:
    float MoveInput() const { return moveInput; }
    void MoveInput(float value);
    void startRun();
    bool mayJump() const;
    EventListener landingListener() { return EventListener::of<&Controller::OnPlayerDetected>(*this); }

    void activateComboEffect();
    Vec2 comboLabelPlace(const SceneObject& label, Vec2 platform) const;
    void readjustLabelYposition();
    void destroyLabels();
    ClipPtr getRandomComboClip();
    static bool IsBetween(double testValue, double bound1, double bound2);

    // The "Platform" objects whose contact with the player has begun and not
    // ended: the player stands while one of them is left.
    std::vector<Ref<SceneObject>> platformsTouched_;
    // Times the landing on `platform`'s tap against the platform stood on
    // (`target`) and shows the timing label.
    void timeLanding(SceneObject& platform, float target);
    void showTimingLabel(const SceneObject& platform, double offset);

    int perfectLandings_ = 0;
    TapTimings timings_;
    // The labels of the last landing, replaced by the next one's: a label
    // that rises where the next landing shows its own would cover it.
    Ref<SceneObject> comboLabel_, timingLabel_;
    void clearLandingLabels();
    bool timedJump_ = false;  // a tap's jump, not yet landed
    int throwsAtJump_ = 0;    // the Launch throws when it was tapped
    int bestCombo_ = 0;
    // The physics step count when the last jump force was added: until that
    // step has run, the force has not shown in the velocity yet.
    std::uint64_t jumpAskedAtStep_ = ~std::uint64_t{0};
};

}  // namespace dj
