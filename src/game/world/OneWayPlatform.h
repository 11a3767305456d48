#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dj {

class BoxCollider;

// Lets the player through a typed platform from below: while the player's
// feet are under the top of the platform's box and the player is below or
// beside it, within a jump's reach, the box is switched off; once the feet
// are over the top it is solid again, to be landed on, and it stays solid
// until the feet are clearly under the top once more (which a player
// standing on it never is). So a typed platform over the player's head never
// blocks a jump, one that slides in at the player's height slides through
// it, and one under its feet is a landing.
class OneWayPlatform final : public Component {
  public:
    // The feet count as over the top from this high above it: clear of the
    // boxes' skins, so that the box comes back without touching the player.
    static constexpr float kClearAbove = 0.02f;
    // ... and count as under it again from this deep under it.
    static constexpr float kUnderTop = 0.1f;
    static constexpr float kReach = 0.6f;     // under the box: more than a jump's rise in one step
    static constexpr float kSideRoom = 0.3f;  // beside the boxes' edges

    bool passable() const { return passable_; }

  protected:
    void start() override;
    void fixedUpdate() override;

  private:
    Ref<BoxCollider> box_;
    Ref<BoxCollider> playerBox_;
    bool passable_ = false;
};

}  // namespace dj
