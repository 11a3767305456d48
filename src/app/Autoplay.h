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
// platform stood on. A typed platform overhead is no obstacle (the jump
// goes through it), and no jump is taken that meets an enemy on the way or
// lands where one crosses soon; a spot that an enemy is about to cross is
// left by any sound landing. It taps through World::input(), like a finger. Its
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
        bool oneWay = false;  // a typed platform: the player jumps through it from below
    };
    // An enemy: where it will be, a sample every kEnemyStep seconds from
    // now (it walks to and fro between the two ends it was seen to turn
    // at), and the reach of its trigger area.
    struct Threat {
        std::vector<Vec2> path;
        Vec2 half;
    };
    struct Player {
        Vec2 position;
        Vec2 velocity;
        Vec2 half;
    };

    void look();
    void lookForEnemies();
    // Whether an enemy meets the player's box, standing with its feet at
    // `feet` at `x`, at some time from `from` to `to` seconds from now.
    bool enemyMeets(float x, float feet, float from, float to) const;
    // An enemy will cross the player's spot soon: the wait is over.
    bool mustLeave(const Player& p) const;
    std::optional<Player> player() const;
    const Track* platformUnderFeet(const Player& p) const;

    World& world_;
    std::vector<Track> platforms_;
    std::vector<Threat> enemies_;
    mutable bool landsOnTyped_ = false;  // the last landing forecast is on a typed platform
    int taps_ = 0;
    float waited_ = 0.0f;  // seconds of game time stood still without a tap
    bool tapUnseen_ = false;
    std::optional<std::uint64_t> forceDueAfterStep_;  // the physics step count before a tap's force acts
};

}  // namespace dj
