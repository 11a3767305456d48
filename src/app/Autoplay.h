#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace dj {

class World;
class SceneObject;

// How well the bot plays. It draws its errors from a generator of its own,
// so the game's random sequence is the same whatever it does.
struct AutoplaySettings {
    // The share of its taps that it mistimes on purpose, as a player's miss:
    // such a tap comes at a moment up to kMistimeMax seconds from the best
    // one when the jump meets the platform instead of landing on it (or,
    // where there is no such moment, kMistimeMin to kMistimeMax seconds early
    // or late).
    double missShare = 0.0;
    // Every other tap is off by a normal random error with this standard
    // deviation, in seconds, as a person's timing varies.
    double jitterSeconds = 0.0;
    std::uint64_t seed = 1;

    static constexpr double kMistimeMin = 0.2;
    static constexpr double kMistimeMax = 0.5;
};

// A bot that plays whole sessions of "GameScene" as a player would, from
// what a player sees. On the start panel it presses the play button, at
// its place on the screen, and on the result screen play again; at the
// continue offer it presses the video button when a rewarded video is ready,
// the stars' button when that is offered instead, and otherwise lets the
// offer run out; when its taps make no jump although
// the player stands, or it has stood long with no jump in sight and the taps
// it then gives bring none, it pauses and starts a new run from the pause
// veil ("PausePlay", then "Restart"). While the player stands, it plans its
// tap for the moment when a jump carries the player over the next platform as
// it passes under and lands within a perfect step of the platform stood on,
// and taps then, off by its error. A typed platform overhead is no obstacle
// (the jump goes through it), and no jump is
// taken that meets an enemy on the way or lands where one crosses soon, nor
// one onto a typed platform whose bounce meets an enemy (a spring's throw is
// a power-up that enemies spare); a
// spot that an enemy is about to cross is left by any sound landing. Its
// forecast follows the world's clock: the frames at the last frame's length,
// and the physics steps that they fill at the fixed step, so it plays alike at
// any frame rate. Every press goes through `press`, like a finger's.
class Autoplay {
  public:
    explicit Autoplay(World& world, AutoplaySettings settings = {});

    // A press and release at a window pixel. By default straight to
    // World::input(); the runner passes it through the services first.
    std::function<void(Vec2 window)> press;

    // Looks at the scene after the last frame; may press for the next one.
    void beforeFrame();
    int taps() const { return taps_; }                  // on the play field
    int mistimedTaps() const { return mistimed_; }      // of those, mistimed on purpose
    int playPresses() const { return playPresses_; }    // of the play button and play again
    int videoPresses() const { return videoPresses_; }  // of the continue offer's video button
    int starsPresses() const { return starsPresses_; }  // of its button of the continue for stars
    // New runs started from the pause veil because the player stood and
    // could not jump (taps in a row that the game took as no jump).
    int restarts() const { return restarts_; }

    // Where the player's feet would come down if it tapped before the next frame
    // after `waitFrames` more frames: the landing platform's x, or nothing when
    // the jump would miss or meet a platform on the way.
    std::optional<float> landingIfTapped(int waitFrames) const;

    // The continue offer's video button: the button under the offer screen
    // that is not its close button. Null while the offer is not up.
    static SceneObject* offerVideoButton(const World& world);
    // Its button of the continue for stars, while that is offered; else null.
    static SceneObject* offerStarsButton(const World& world);

  private:
    struct Track {
        Ref<SceneObject> object;
        Vec2 position;
        float velocityX = 0.0f;
        Rect box;
        bool known = false;    // seen over a frame of game time: its drift is known
        bool oneWay = false;   // a typed platform: the player jumps through it from below
        bool bounces = false;  // a typed platform that bounces the player on, unspared by enemies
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
    // The error of the next tap, drawn once for it.
    struct Intent {
        double error = 0.0;  // seconds, after (+) or before (-) the best moment
        bool mistimed = false;
    };

    class Foresight;  // the coming steps, worked out once for many jumps

    void look();
    void lookForEnemies();
    // Whether an enemy meets a box of half size `half`, with its feet at
    // `feet` at `x`, at some time from `from` to `to` seconds from now.
    bool enemyMeets(Vec2 half, float x, float feet, float from, float to) const;
    // An enemy will cross the player's spot soon: the wait is over.
    bool mustLeave(const Player& p) const;
    std::function<bool(float feet, float from, float to)> enemyCheck(const Player& p) const;
    std::optional<Player> player() const;
    Foresight foresee(const Player& p, int lastWait) const;
    float gravity() const;
    const Track* platformUnderFeet(const Player& p) const;
    bool pressButtons();
    bool pressWhenSeen(SceneObject* button, int& presses);
    void playField();
    void tapPlayField();
    bool playOutStall(const Player& p, float frameDt);
    // Frames to wait for the next tap: the best moment within the planning
    // horizon, off by the tap's error; nothing while no landing is in sight.
    std::optional<int> plannedWait(const Player& p, const Track& standing);
    Intent drawIntent();
    double uniform();
    void tap(Vec2 window);

    World& world_;
    AutoplaySettings settings_;
    std::mt19937_64 random_;
    std::vector<Track> platforms_;
    std::vector<Threat> enemies_;
    int taps_ = 0;
    int mistimed_ = 0;
    int playPresses_ = 0;
    int videoPresses_ = 0;
    int starsPresses_ = 0;
    int restarts_ = 0;
    int failedJumps_ = 0;    // taps in a row that made no jump
    bool unstick_ = false;   // pausing to start a new run
    float waited_ = 0.0f;    // seconds of game time stood still without a tap
    float stoodFor_ = 0.0f;  // the same, whether or not on a platform it knows
    int stallTaps_ = 0;      // taps in a row given because it stood too long
    bool tapUnseen_ = false;
    std::optional<std::uint64_t> forceDueAfterStep_;  // the physics step count before a tap's force acts
    std::optional<Intent> intent_;
    std::optional<double> tapAt_;  // game time of the planned tap
    // The platforms it was planned among, and which of them stood still.
    std::vector<std::pair<const void*, bool>> planFor_;
    double replanAt_ = 0.0;        // game time of the next try when no chance was in sight
    Ref<SceneObject> seenButton_;  // a button about to be pressed
    double seenSince_ = 0.0;       // real time since it has been in reach
};

}  // namespace dj
