#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/world/Waypoints.h"

namespace dj {

// A typed platform: it pushes whatever lands on it upward (PushRule.h), and
// its kind adds a behaviour of its own. A ShowHide platform blinks: after a
// second it turns hidden and passable, and every 1.5 s it turns back. A
// Breaks platform gives way under its first push for good: its drawing goes,
// its box turns passable, its Animator (disabled until then, its default
// state the break) plays and its audio source sounds. A Move platform jumps
// at creation to x = -8 or 8 at its own height and shuttles between the two
// at 4 units a second (at the pace of a slower run). Bounce and Kill
// platforms only push.
//
// The drawing is the sprite on the platform's own object; the kind is set
// on the template.
class Bounce final : public Component {
  public:
    enum class PlatformType : std::int32_t { Bounce = 0, ShowHide = 1, Breaks = 2, Move = 3, Kill = 4 };

    static constexpr float kForce = 750.0f;
    static constexpr float kShowHideFirst = 1.0f;  // game seconds
    static constexpr float kShowHideRate = 1.5f;
    static constexpr float kMoveReach = 8.0f;  // the end points' x, either side
    static constexpr float kMoveSpeed = 4.0f;  // units a second

    explicit Bounce(PlatformType type = PlatformType::Bounce) : platformType(type) {}

    PlatformType type() const { return platformType; }
    // The end points of a Move platform, empty for the other kinds.
    const std::vector<Vec2>& waypoints() const { return waypoints_; }
    std::int32_t waypointIndex() const { return walk_.waypointIndex; }
    bool broken() const { return broken_; }
    // Units a second of a Move platform.
    float moveSpeed() const { return moveSpeed_; }

  protected:
    void awake() override;
    void update() override;
    void onCollisionEnter(SceneObject& other) override;

  private:
    void ShowHide();
    void MoveInit();
    void Move();
    void breakUp();

    PlatformType platformType;
    std::vector<Vec2> waypoints_;
    WaypointWalk walk_;
    float moveSpeed_ = kMoveSpeed;
    bool broken_ = false;
};

}  // namespace dj
