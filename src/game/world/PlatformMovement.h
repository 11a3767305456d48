#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/scene/Tuning.h"

namespace dj {

class Random;
class DefeatManager;
class UiManager;

// A drifting platform: it slides to and fro across the middle of the view
// until the player lands on it. The landing stops it for good, announces
// "OnPlayerDetected", plays "Splash" and one splash sound, and removes this
// component. A hit on the player's side areas ("Left", "Right") stops it and
// reports the defeat.
class PlatformMovement : public Component {
  public:
    std::vector<ClipPtr> splashClips;

    // Speed for a draw from [5.5, 7.5] on a screen of `aspectRatio`: wider
    // screens give faster platforms.
    static float drawSpeed(Random& random, float aspectRatio,
                           float referenceAspectRatio = tuning::kReferenceAspect);
    // The heads-up display's aspect ratio, the reference one while the scene has none.
    static constexpr float kDefaultAspectRatio = tuning::kReferenceAspect;

    float currentSpeed() const { return speed; }
    int currentDirection() const { return direction; }
    bool playerDetected() const { return isPlayereDetected; }

  protected:
    void start() override;
    void update() override;
    void onCollisionEnter(SceneObject& other) override;
    void onTriggerEnter(BoxCollider& other) override;

  private:
    ClipPtr getRandomSplashClip();
    float aspectRatio() const;

    float rightLimit = 2.5f;
    float leftLimit = -2.5f;
    float speed = 0.0f;
    std::int32_t direction = 1;
    bool isPlayereDetected = false;
    DefeatManager* defeatManager = nullptr;
    UiManager* uiManager = nullptr;
    Ref<SceneObject> canvas;
    Ref<AudioSource> audioSource;
    float referenceAspectRatio = tuning::kReferenceAspect;
};

}  // namespace dj
