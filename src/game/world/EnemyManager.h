#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/world/Waypoints.h"

namespace dj {

class DefeatManager;
class FallManager;

// An enemy: created 10 to 20 units above the player, it crosses between a
// point near one side of the view and one near the other, at that height,
// for as long as it exists. The player entering its trigger area ends the
// run, unless a power-up (a jetpack flight, a spring's throw) protects it;
// the enemy itself is not affected. Tagged "Enemy", by which the recycler
// removes it. On a slower run it moves at that run's pace.
class EnemyManager final : public Component {
  public:
    static constexpr Vec2 kAbovePlayer{10.0f, 20.0f};
    static constexpr Vec2 kSide{5.0f, 9.0f};  // |x| of the end points

    // Units a second, before a slower run's pace; the template may set another.
    explicit EnemyManager(float speed = 3.0f) : moveSpeed(speed) {}

    const std::array<Vec2, 2>& waypoints() const { return walk_.waypoints; }
    std::int32_t waypointIndex() const { return walk_.waypointIndex; }
    float speed() const { return moveSpeed; }

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(BoxCollider& other) override;

  private:
    void Move();

    WaypointWalk walk_;
    float moveSpeed;
    Ref<DefeatManager> defeatManager;
    Ref<FallManager> fallManager;
};

}  // namespace dj
