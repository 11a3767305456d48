#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Tuning.h"

namespace dj {

class BoxCollider;
class RigidBody;
class DefeatManager;
class FallManager;
class Controller;
class BelowView;

// On the player: a throw that the player did not time. Pushed up by a typed
// platform, a spring board or a spring, or flying the jetpack, the player
// passes through every platform on its way up and down (its box a trigger
// area, its side areas off, so no platform strikes it), and comes down onto
// the first platform whose top it meets from above with room around it; it
// is solid again from that landing on. Pick-ups still meet it.
//
// Until that landing the fall detector spares the player (FallManager's
// IsThrown), unless it comes back down past the bottom of the view it last
// stood in (BelowView's edge; a step under where it was thrown from in a
// scene without one), below which nothing is left to land on: from there it
// falls like any missed jump. When the protection ends, the fall check runs
// once. A defeat during a throw lets the figure fall away through
// everything; a revival ends the throw.
//
// A spring's throw and the jetpack's are power-ups: enemies spare the
// player too (FallManager.IsPowerUpActive). Their course cannot be steered,
// so the power-up lasts through the bounces it comes down onto (a typed
// platform that throws the player on at once) until the player stands on a
// platform. A typed platform's own bounce is no power-up.
class Launch : public Component {
  public:
    // Room kept inside the box's sides for a landing, and how far a landing
    // may already have sunk into the top.
    static constexpr float kFooting = 0.05f;
    static constexpr float kSink = 0.02f;
    // Physics steps a throw may take to show in the velocity.
    static constexpr int kRiseSteps = 3;
    // Without a BelowView: back down this far under where it was thrown
    // from, the throw protects no more.
    static constexpr float kStep = tuning::kStep;

    enum class Throw { Bounce, Spring, JetPack };
    // Physics steps after a landing on a typed platform in which its bounce
    // still belongs to the throw that came down: the push comes with the
    // contact, a step or two after the landing.
    static constexpr int kSettleSteps = 4;

    // A throw begins: from the next physics step on, the player passes.
    void begin(Throw kind);
    bool launched() const { return passing_; }
    // The throw still spares the player from falls.
    bool protects() const { return protecting_; }
    // A spring's or the jetpack's throw, or a bounce it came down onto,
    // still spares the player from enemies.
    bool shields() const { return shielding_; }
    int throws() const { return throws_; }

  protected:
    void start() override;
    void fixedUpdate() override;

  private:
    void pass(bool passing);
    void protect(bool on);
    void shield(bool on);
    // After a throw came down: the power-up ends once the player stands.
    void settle();
    bool jetPackFlying() const;
    // Lands on the first solid top under the feet within this step's fall
    // (landedOn_).
    bool land();

    Ref<BoxCollider> box_;
    Ref<RigidBody> body_;
    std::vector<Ref<BoxCollider>> sides_;
    Ref<DefeatManager> defeatManager_;
    Ref<FallManager> fallManager_;
    Ref<Controller> controller_;
    Ref<BelowView> belowView_;
    Ref<SceneObject> landedOn_;
    float thrownFrom_ = 0.0f;  // the feet's height at the throw
    bool passing_ = false;
    bool protecting_ = false;
    bool shielding_ = false;
    int settling_ = 0;  // steps left in which a bounce continues the power-up
    bool wasDead_ = false;
    bool risen_ = false;
    int waited_ = 0;
    int throws_ = 0;
};

}  // namespace dj
