#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace dj {

class World;
class SceneObject;

// A bot that plays "GameScene" as a good player would, from what a player
// sees: where the player and the platforms are and how they move. While the
// player stands, it taps when a jump now carries the player over the next
// platform as it passes under and lands within a perfect step of the
// platform stood on. It taps through World::input(), like a finger. Its
// forecast follows the world's clock: the frames at the last frame's length,
// and the physics steps that they fill at the fixed step, so it plays alike at
// any frame rate.
class Autoplay {
  public:
    explicit Autoplay(World& world);

    // Looks at the scene after the last frame; may tap for the next one.
    void beforeFrame();
    int taps() const { return taps_; }

    // Where the player's feet would come down if it tapped before the next frame
    // after `waitFrames` more frames: the landing platform's x, or nothing when
    // the jump would miss or meet a platform on the way.
    std::optional<float> landingIfTapped(int waitFrames) const;
    // The fewest frames to wait for a tap's force to act one physics step
    // later than that of a tap now: 1 when every frame runs a step.
    int framesUntilLaterStep() const;

  private:
    struct Track {
        Ref<SceneObject> object;
        Vec2 position;
        float velocityX = 0.0f;
        Rect box;
    };
    struct Player {
        Vec2 position;
        Vec2 velocity;
        Vec2 half;
    };

    void look();
    std::optional<Player> player() const;
    const Track* platformUnderFeet(const Player& p) const;

    World& world_;
    std::vector<Track> platforms_;
    int taps_ = 0;
    float waited_ = 0.0f;  // seconds of game time stood still without a tap
    bool tapUnseen_ = false;
    std::optional<std::uint64_t> forceDueAfterStep_;  // the physics step count before a tap's force acts
};

}  // namespace dj
