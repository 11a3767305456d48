#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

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
    static float drawSpeed(Random& random, float aspectRatio, float referenceAspectRatio = 0.5625f);
    // The heads-up display's aspect ratio, 0.5625 while the scene has none.
    static constexpr float kDefaultAspectRatio = 0.5625f;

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
    Ref<DefeatManager> defeatManager;
    Ref<UiManager> uiManager;
    Ref<SceneObject> canvas;
    Ref<AudioSource> audioSource;
    float referenceAspectRatio = 0.5625f;
};

}  // namespace dj
