#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Tuning.h"

namespace dj {

class Random;
class DefeatManager;
class UiManager;

// A drifting platform: it slides to and fro across the middle of the view
// until the player lands on it. A platform with a kinematic rigid body is
// moved by the body's velocity, which changes only when the platform turns or
// stops; one without a body is moved frame by frame. Only a landing from above is a landing: it
// stops the platform for good, announces "OnPlayerDetected", plays "Splash"
// and one splash sound, and removes this component. The player's feet must
// stand on it by kFooting at least: a touch from above at its very edge
// (the leading edge scraping a foot on the way up, or the trailing edge under
// a foot on the way down) lands nothing yet; the platform drifts on, and lands
// the player once the feet stand on it, unless they leave it first. A platform that meets
// one of the player's side areas ("Left", "Right"), or the player's box
// other than from above, stops where it struck, scores nothing and reports
// the defeat: with the side area's name, the side of the box it met, or
// "None" for a strike from below. It still takes a later landing (after a
// revival). While the player is dead its contacts are nobody's landing.
class PlatformMovement : public Component {
  public:
    std::vector<ClipPtr> splashClips;

    // How far the player's box must reach over the platform to stand on it:
    // under one of the character's feet.
    static constexpr float kFooting = 0.15f;

    // Speed for a draw from [5.5, 7.5] on a screen of `aspectRatio`: wider
    // screens give faster platforms. A slower run scales it by its pace
    // (platformPace).
    static float drawSpeed(Random& random, float aspectRatio,
                           float referenceAspectRatio = tuning::kReferenceAspect);
    // The heads-up display's aspect ratio, the reference one while the scene has none.
    static constexpr float kDefaultAspectRatio = tuning::kReferenceAspect;

    float currentSpeed() const { return speed; }
    int currentDirection() const { return direction; }
    bool playerDetected() const { return isPlayereDetected; }
    // Where the drift turns: left, right.
    std::pair<float, float> limits() const { return {leftLimit, rightLimit}; }

    // Far above the view a platform is out of everyone's reach, and it rests:
    // its object is inactive and costs a frame nothing. It rests once it has
    // started (its speed is drawn when it would be without rest), and wakes
    // where its drift would have carried it meanwhile, its animation as far
    // on. PlatformSpawner, which knows how high the view is, decides.
    void restAfterStart();
    void wake();
    bool resting() const { return resting_ || restAfterStart_; }
    // Where the drift from `x` in `direction` at `speed` is `seconds` later,
    // turning at the limits: x, and the direction then.
    static std::pair<float, int> driftFor(float x, int direction, float speed, double seconds,
                                          float leftLimit, float rightLimit);

  protected:
    void start() override;
    void update() override;
    void onDisable() override;
    void onCollisionEnter(SceneObject& other) override;
    void onCollisionExit(SceneObject& other) override;
    void onTriggerEnter(BoxCollider& other) override;

  private:
    ClipPtr getRandomSplashClip();
    // How far the player's box reaches over this platform's, sideways.
    float footing(const SceneObject& player) const;
    void land();
    // Sets isPlayereDetected: the platform stops where it is.
    void stop();
    // Empty for a contact from above (a landing); otherwise the direction of
    // the strike for ConfigureDefeatGUI: "None" from below, "Left" or "Right"
    // for the side of the player that the platform met.
    std::string contactSide(const SceneObject& player) const;
    float aspectRatio() const;

    float rightLimit = 2.5f;
    float leftLimit = -2.5f;
    float speed = 0.0f;
    std::int32_t direction = 1;
    bool isPlayereDetected = false;
    Ref<SceneObject> touching_;  // the player, touching from above without footing
    Ref<DefeatManager> defeatManager;
    Ref<UiManager> uiManager;
    Ref<SceneObject> canvas;
    Ref<AudioSource> audioSource;
    Ref<RigidBody> body_;
    float referenceAspectRatio = tuning::kReferenceAspect;
    bool restAfterStart_ = false;
    bool resting_ = false;
    double restedAt_ = 0.0;  // game time
};

}  // namespace dj
