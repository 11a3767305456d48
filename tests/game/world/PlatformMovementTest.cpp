/*
 * Builds drifting platforms in a small test world, steps it frame by frame and checks how fast
 * they move, where they turn and what stops them. One helper makes a platform with its animator,
 * audio source and movement component; another drops a named body onto it. A landing by "Player"
 * reaches the listener through the event OnPlayerDetected, plays a splash and removes the movement
 * component, while a side area stops the platform but leaves the component in place. The tests
 * therefore read the outcome from the listener, the recorded audio events, the log and whether the
 * component still exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/world/PlatformMovement.h"
#include "support/PlayerFixture.h"

namespace dj::testing {
namespace {

// Counts "OnPlayerDetected" and keeps the platforms it was sent with.
class LandingListener : public Component {
  public:
    // A Ref turns empty once its object is destroyed, so an entry can outlive its platform.
    std::vector<Ref<SceneObject>> platforms;
    std::vector<std::string> params;
    void OnPlayerDetected(SceneObject* obj, const std::string& param) {
        platforms.emplace_back(obj);
        params.push_back(param);
        // Listeners run before the platform splashes and may read where it stopped.
        stoppedAt = obj->position().x;
    }
    float stoppedAt = 0.0f;

  protected:
    void start() override {
        EventManager::StartListening("OnPlayerDetected",
                                     EventListener::of<&LandingListener::OnPlayerDetected>(*this));
    }
};

class PlatformMovementTest : public PlayerFixture {
  protected:
    PlatformMovementTest() {
        // Side hits are read back from Debug lines in the log, so verbose logging is on before a
        // test begins.
        world.log().verbose = true;
        listener = &world.createObject("Listener").addComponent<LandingListener>();
    }

    ClipPtr clip(const std::string& name) {
        auto c = std::make_shared<AudioClip>();
        // The recorded audio events carry this name, which is how the tests tell the clips apart.
        c->name = name;
        c->length = 0.3f;
        return c;
    }

    // A drifting platform as the scene's templates make it: moved by its
    // kinematic body, or by itself without one.
    SceneObject& drifting(Vec2 at, const std::string& name = "Platform_Test", bool withBody = true) {
        SceneObject& o = platform(name, at);
        if (withBody) o.addComponent<RigidBody>().setBodyType(BodyType::Kinematic);
        auto& animator = o.addComponent<Animator>();
        // The tests tell the two states apart by name: Drift while it moves, Splash once it has
        // been landed on.
        animator.addState({"Drift", 1.0f, true, ""});
        animator.addState({"Splash", 0.4f, false, ""});
        o.addComponent<AudioSource>();
        o.addComponent<PlatformMovement>().splashClips = {clip("splash_a"), clip("splash_b"),
                                                          clip("splash_c")};
        return o;
    }
    // Null once a landing has removed the component, which the tests use as the sign of a landing.
    static PlatformMovement* movement(SceneObject& o) { return o.getComponent<PlatformMovement>(); }

    // A falling body named `name` just above the platform's top.
    SceneObject& faller(const std::string& name, Vec2 feetAt) {
        SceneObject& p = world.createObject(name);
        // An object's position is the centre of its box, so half the player's height is added to
        // put the feet at feetAt.y.
        p.setPosition({feetAt.x, feetAt.y + tuning::kPlayerBox.y * 0.5f});
        auto& body = p.addComponent<RigidBody>();
        body.setMass(tuning::kPlayerMass);
        body.setGravityScale(5.0f);
        p.addComponent<BoxCollider>(tuning::kPlayerBox);
        return p;
    }

    LandingListener* listener = nullptr;
};

TEST_F(PlatformMovementTest, SpeedRangeFollowsTheScreenShape) {
    // The range grows in proportion to the aspect, with 5.5 to 7.5 at 0.5625: an aspect of 0.45 is
    // 0.8 times that, giving 4.4 to 6.0, and 0.75 is 4/3 of it, giving 7.333 to 10.0.
    struct Case {
        float aspect, lo, hi;
    };
    for (const Case& c : {Case{0.5625f, 5.5f, 7.5f}, Case{0.45f, 4.4f, 6.0f}, Case{0.75f, 7.333f, 10.0f}}) {
        // The fixed seed makes the draws repeatable, and 4000 of them are enough to come within
        // 0.05 of both ends.
        Random random(7);
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 4000; ++i) {
            const float v = PlatformMovement::drawSpeed(random, c.aspect);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_GE(lo, c.lo - 1e-3f) << c.aspect;
        EXPECT_LE(hi, c.hi + 1e-3f) << c.aspect;
        EXPECT_LT(lo, c.lo + 0.05f) << c.aspect;  // the whole range is drawn from
        EXPECT_GT(hi, c.hi - 0.05f) << c.aspect;
    }
}

TEST_F(PlatformMovementTest, WithoutHeadsUpDisplayTheSpeedIsForANineBySixteenScreen) {
    SceneObject& o = drifting({0.0f, 0.0f});
    step();
    EXPECT_GE(movement(o)->currentSpeed(), 5.5f);
    EXPECT_LE(movement(o)->currentSpeed(), 7.5f);
    EXPECT_NEAR(o.position().x, movement(o)->currentSpeed() / 60.0f, 1e-4f);  // moved in its first frame
}

// The limits themselves still count as inside: at 2.5 it goes on to the right, at 2.51 it turns.
// The turn is decided before the frame's move, so at speed 6 a start at 2.51 ends the first frame
// at 2.41, not 2.61.
TEST_F(PlatformMovementTest, TurnsOnlyBeyondTheLimits) {
    struct Case {
        float startX;
        int firstDirection;  // after the first frame
    };
    for (bool withBody : {true, false})
        for (const Case& c :
             {Case{10.5f, -1}, Case{-10.5f, 1}, Case{2.5f, 1}, Case{-2.5f, 1}, Case{2.51f, -1}}) {
            SceneObject& o = drifting({c.startX, 5.0f}, "Platform_Test", withBody);
            step();
            PlatformMovement& m = *movement(o);
            const float travel = m.currentSpeed() / 60.0f;
            EXPECT_EQ(m.currentDirection(), c.firstDirection) << c.startX << (withBody ? " body" : "");
            EXPECT_NEAR(o.position().x, c.startX + c.firstDirection * travel, 1e-4f) << c.startX;
            // The next case starts at the same height, so this platform has to be gone at once.
            world.destroyNow(o);
        }
}

// Moved by its body, it moves the same at any frame rate, and stands still
// while the game is frozen or the component is off.
TEST_F(PlatformMovementTest, ItsBodyCarriesItThroughThePhysicsSteps) {
    // From -2 it covers less than one unit in this test, so no turn at 2.5 disturbs the distances.
    SceneObject& o = drifting({-2.0f, 5.0f});
    step();
    const float speed = movement(o)->currentSpeed();
    const float x = o.position().x;
    // Six frames of 1/120 s and one of 1/20 s make 0.05 s each, so together the platform must
    // cover speed x 0.1 whatever the frame length.
    step(6, 1.0 / 120.0);
    step(1, 1.0 / 20.0);
    EXPECT_NEAR(o.position().x, x + speed * 0.1f, 1e-4f);
    world.clock().timeScale = 0.0f;
    step(10);
    EXPECT_NEAR(o.position().x, x + speed * 0.1f, 1e-4f);
    world.clock().timeScale = 1.0f;
    movement(o)->setEnabled(false);
    step(10);
    EXPECT_NEAR(o.position().x, x + speed * 0.1f, 1e-4f);
    // A kinematic body keeps moving at its last velocity, so switching the component off has to
    // zero it.
    EXPECT_EQ(o.getComponent<RigidBody>()->velocity(), Vec2{});
}

TEST_F(PlatformMovementTest, FromFarLeftKeepsGoingRightUntilPastTheRightLimit) {
    SceneObject& o = drifting({-10.5f, 5.0f});
    float x = o.position().x;
    // The 13 units from -10.5 to 2.5 take about 104 to 142 frames at speeds of 7.5 to 5.5. The
    // assertion inside also ends the loop if the platform ever stalls.
    while (x <= 2.5f) {
        step();
        ASSERT_GT(o.position().x, x);
        x = o.position().x;
    }
    step();
    EXPECT_LT(o.position().x, x);  // the first frame beyond 2.5 turns it
    EXPECT_LT(x, 2.5f + movement(o)->currentSpeed() / 60.0f + 1e-4f);
}

// A resting platform wakes where its drift would have carried it: as frame
// after frame would, up to the overshoot of a frame's travel at each turn;
// between the limits however long it rested; where it began after a whole
// swing.
TEST_F(PlatformMovementTest, DriftForFollowsTheDrift) {
    struct Case {
        float x;
        int direction;
        double seconds;
        int turns;  // on the way
    };
    const float speed = 6.3f;
    const double frame = 1.0 / 60.0;
    const double travel = speed * frame;
    for (const Case& c : {Case{10.5f, 1, 0.5, 0}, Case{-10.5f, 1, 1.0, 0}, Case{10.5f, 1, 2.4, 1},
                          Case{0.0f, -1, 0.3, 0}, Case{1.0f, 1, 1.5, 2}, Case{-2.0f, -1, 3.1, 4}}) {
        float x = c.x;
        int direction = c.direction;
        // Rounding keeps a quotient such as 143.9999 from losing a frame: 2.4 s is 144 frames.
        for (long i = 0; i < std::lround(c.seconds / frame); ++i) {
            if (x > 2.5f)
                direction = -1;
            else if (x < -2.5f)
                direction = 1;
            x += static_cast<float>(direction) * speed * static_cast<float>(frame);
        }
        const auto [at, heading] =
            PlatformMovement::driftFor(c.x, c.direction, speed, c.seconds, -2.5f, 2.5f);
        // The allowance is one frame's travel, 0.105 here, plus one more for each turn: the case
        // with one turn may differ by 0.21.
        EXPECT_NEAR(at, x, travel * (c.turns + 1) + 1e-3) << c.x << " after " << c.seconds << " s";
    }
    // No tolerance here, since the result itself must lie within the limits. After 61 s the
    // platform has gone 384.3 units: 13 to reach -2.5, then 37 whole swings of 10, then 1.3 to the
    // right, so about -1.2.
    for (double seconds : {61.0, 1800.0, 7200.25}) {
        const float at = PlatformMovement::driftFor(10.5f, 1, speed, seconds, -2.5f, 2.5f).first;
        EXPECT_LE(std::abs(at), 2.5f) << seconds;
    }
    // A whole swing is twice the 5 units between the limits. From 1.0 that is 1.5 to the right, 5
    // to the left and 3.5 back, ending with the first heading.
    const auto [back, heading] = PlatformMovement::driftFor(1.0f, 1, speed, 10.0 / speed, -2.5f, 2.5f);
    EXPECT_NEAR(back, 1.0f, 1e-4f);
    EXPECT_EQ(heading, 1);
}

TEST_F(PlatformMovementTest, LandingStopsSplashesAndAnnouncesOnce) {
    SceneObject& o = drifting({0.0f, 0.0f});
    const float top = tuning::kPlatformBox.y * 0.5f;
    SceneObject& p = faller("Player", {0.0f, top + 0.3f});
    // Falling 0.3 units at five times gravity takes about 0.11 s, well within the 30 frames; the
    // loop stops at the first announcement so that the checks see the moment of landing.
    for (int i = 0; i < 30 && listener->params.empty(); ++i) step();
    ASSERT_EQ(listener->params, (std::vector<std::string>{"true"}));
    EXPECT_EQ(listener->platforms[0].get(), &o);
    EXPECT_FALSE(movement(o));  // the component is gone
    EXPECT_EQ(o.getComponent<Animator>()->currentState(), "Splash");
    ASSERT_EQ(audio.count("oneshot"), 1);
    // The clip is drawn at random, so only the start of its name can be checked.
    EXPECT_EQ(audio.events().back().clip.rfind("splash_", 0), 0u);

    const float x = o.position().x;
    EXPECT_FLOAT_EQ(listener->stoppedAt, x);
    step(30);
    EXPECT_FLOAT_EQ(o.position().x, x);  // still for good

    // Off and on again: a second contact sends nothing.
    p.getComponent<RigidBody>()->setVelocity({0.0f, 8.0f});
    // Thrown up at 8 units a second, the player is back on the platform after about a third of a
    // second, so 60 frames include the second contact.
    step(60);
    EXPECT_EQ(listener->params.size(), 1u);
    EXPECT_EQ(audio.count("oneshot"), 1);
}

TEST_F(PlatformMovementTest, SplashSoundsAreDrawnFromAllClips) {
    std::vector<std::string> heard;
    // Each round has its own platform and player, 4 units above the last, so the landings don't
    // interfere. With even draws, 24 of them miss one of three clips about once in 5600 runs.
    for (int i = 0; i < 24; ++i) {
        const float y = 4.0f * static_cast<float>(i);
        drifting({0.0f, y});
        faller("Player", {0.0f, y + tuning::kPlatformBox.y * 0.5f + 0.05f});
    }
    step(20);
    for (const auto& e : audio.events())
        if (e.action == "oneshot" && std::find(heard.begin(), heard.end(), e.clip) == heard.end())
            heard.push_back(e.clip);
    // The clips are first heard in random order, so they are sorted before comparing.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"splash_a", "splash_b", "splash_c"}));
}

TEST_F(PlatformMovementTest, ContactWithALowerCasePlayerIsIgnored) {
    SceneObject& o = drifting({0.0f, 0.0f});
    faller("player", {0.0f, tuning::kPlatformBox.y * 0.5f + 0.3f});
    step(30);
    ASSERT_TRUE(movement(o));
    EXPECT_FALSE(movement(o)->playerDetected());
    EXPECT_TRUE(listener->params.empty());
    EXPECT_EQ(o.getComponent<Animator>()->currentState(), "Drift");
    const float x = o.position().x;
    step();
    EXPECT_NE(o.position().x, x);  // still drifting
}

TEST_F(PlatformMovementTest, SideAreasStopItAndHandTheirWholeNameOn) {
    struct Case {
        std::string area;
        bool hit;
    };
    // The match is on the start of the name and is case-sensitive: "Right_2" counts, while "Lef"
    // is too short and "SideLeft" has the word in the wrong place.
    const std::vector<Case> cases{{"Left", true},  {"Right", true},  {"LeftArea", true}, {"Right_2", true},
                                  {"left", false}, {"right", false}, {"Lef", false},     {"SideLeft", false}};
    std::vector<SceneObject*> platforms;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const float y = 3.0f * static_cast<float>(i);
        // Starting one unit left of its area, a platform drifts right into it; unstopped it would
        // go at least 1.8 units in the 20 frames.
        platforms.push_back(&drifting({-1.0f, y}));
        SceneObject& area = world.createObject(cases[i].area);
        area.setPosition({0.0f, y});
        area.addComponent<BoxCollider>(tuning::kSideAreaSize, Vec2{}, true);
    }
    step(20);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        PlatformMovement* m = movement(*platforms[i]);
        // Unlike a landing, a side hit must leave the component in place.
        ASSERT_TRUE(m);
        EXPECT_EQ(m->playerDetected(), cases[i].hit) << cases[i].area;
        EXPECT_EQ(world.log().contains("Side hit " + cases[i].area + " by", LogLevel::Debug), cases[i].hit)
            << cases[i].area;
    }
    EXPECT_TRUE(listener->params.empty());  // a side hit is no landing
}

TEST_F(PlatformMovementTest, AStruckPlatformStillTakesALanding) {
    SceneObject& o = drifting({-0.6f, 0.0f});
    SceneObject& area = world.createObject("Right");
    area.setPosition({0.0f, 0.0f});
    area.addComponent<BoxCollider>(tuning::kSideAreaSize, Vec2{}, true);
    step(2);
    ASSERT_TRUE(movement(o)->playerDetected());
    const float x = o.position().x;
    step(10);
    EXPECT_FLOAT_EQ(o.position().x, x);

    // Dropped where the platform actually stopped, since its speed, and so its resting place,
    // differs from run to run.
    faller("Player", {x, tuning::kPlatformBox.y * 0.5f + 0.2f});
    step(20);
    EXPECT_EQ(listener->params.size(), 1u);
    EXPECT_FALSE(movement(o));
}

}  // namespace
}  // namespace dj::testing
