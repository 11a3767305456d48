#pragma once

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dj {

class Controller;
class FallManager;
class UiManager;

// A pick-up lying on a platform, collected when the player (tag "Player")
// enters its trigger area. The kind is set on the template.
//
// A star: it sounds, switches child 0 (its picture) off and child 1 (its
// collection animation, an Animator) on, adds a star to the display and the
// saved record at once, and goes when the animation has played.
//
// A jetpack: child 0 (lying) goes off and child 1 (carried) on, and the
// player carries it beside itself until the next press anywhere, which fires
// it: the player is thrown upward, the two flight effects under child 1
// light up, and for 2 s of game time the fall detector and enemies spare the
// player. Then the fall check runs once, and the jetpack goes.
class PickUp : public Component {
  public:
    enum class PickUpType : std::int32_t { StarRegular = 0, JetPack = 1 };

    static constexpr float kFlightTime = 2.0f;  // game seconds

    explicit PickUp(PickUpType type = PickUpType::StarRegular) : pickUpType(type) {}

    PickUpType type() const { return pickUpType; }
    bool powerUpPicked() const { return isPowerUpPicked; }
    bool powerUpActive() const { return isPowerUpActive; }

  protected:
    void awake() override;
    void update() override;
    void onTriggerEnter(BoxCollider& other) override;

  private:
    void CollisionType(BoxCollider& collision);
    void StarRegularPicked();
    void JetPackPicked();
    Routine ActivateJetPack();
    Routine DestroyObyAfterAnim(Ref<Animator> starPickUpAnim);

    PickUpType pickUpType;
    Ref<Controller> playerController;
    Ref<FallManager> fallManager;
    Ref<UiManager> uiManager;
    bool isPowerUpPicked = false;
    bool isPowerUpActive = false;
};

}  // namespace dj
