#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Wiring.h"
#include "game/core/Tuning.h"

namespace dj {

class Camera;
class PlatformMovement;

// Creates a drifting platform every one to two seconds of game time, each one
// step higher than the last, far to the left or right of the view. Its
// own trigger area removes platforms and background elements that reach it.
// It rides below the view. A platform more than kRestAboveView above the main
// camera's view is out of reach and rests (PlatformMovement) until the view
// comes near. While kMostResting of them wait so, it makes no more: a player
// who stands still does not pile up platforms for later.
class PlatformSpawner : public Component {
  public:
    static constexpr float kFirstHeight = tuning::kFirstPlatformHeight;
    static constexpr float kStep = tuning::kStep;
    static constexpr float kSideX = 10.5f;
    static constexpr float kRestAboveView = tuning::kDriftRestAboveView;
    static constexpr std::size_t kMostResting = 12;

    float instantiationTimer = 0.0f;
    float ySpawnLocation = kFirstHeight;
    bool isFirstUpdate = false;
    std::vector<Template> platfromPrefabs;

  protected:
    const char* componentName() const override { return "PlatformSpawner"; }
    void wiring(Wiring& wiring) const override;
    void start() override;
    void update() override;
    void onTriggerEnter(BoxCollider& other) override;

  private:
    const Template* getRandomPlatform();
    void spawnPlatform();
    void wakeWithinReach();
    // The height above which a platform rests: over the main camera's view
    // (nothing rests without one).
    float reach();

    std::deque<Ref<PlatformMovement>> resting_;  // lowest first
    Ref<Camera> camera_;
};

}  // namespace dj
