#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "game/world/Waypoints.h"

namespace dj {

// A decoration's slow sway: at creation it picks a speed of 0.5 to 0.7 units
// a second and a path 2 units either way of where it was made, up and down
// (half of them starting up, half down) or side to side (the other half,
// starting left); at start it jumps to the path's first end and walks it to
// and fro for as long as it exists. It has no effect on play.
class ElementMoveManager : public Component {
  public:
    static constexpr float kReach = 2.0f;
    static constexpr Vec2 kSpeed{0.5f, 0.7f};

    const std::array<Vec2, 2>& waypoints() const { return walk_.waypoints; }
    float speed() const { return moveSpeed; }

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    void Move();

    WaypointWalk walk_;
    float moveSpeed = 0.0f;
};

}  // namespace dj
