// The typed platforms, spring board and spring of the scene's templates, met
// by bodies of the player's mass under the game's gravity.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/GameSounds.h"
#include "game/core/Tuning.h"
#include "game/player/Controller.h"
#include "game/scene/TypedPlatforms.h"
#include "game/world/Bounce.h"
#include "game/world/OneWayPlatform.h"
#include "support/PlayerFixture.h"

namespace dj::testing {
namespace {

class TypedPlatformTest : public PlayerFixture {
  protected:
    // A box of the player's size and mass, feet `height` over the platform's top.
    RigidBody& crate(const SceneObject& platform, float height, const std::string& name = "Crate",
                     float x = 0.0f) {
        const float top = platform.getComponent<BoxCollider>()->bounds().max.y;
        const Vec2 size = name == "Crate" ? tuning::kPlayerBox : Vec2{0.3f, 0.3f};
        SceneObject& c = world.createObject(name);
        c.setPosition({platform.position().x + x, top + height + size.y * 0.5f});
        c.addComponent<BoxCollider>(size);
        auto& body = c.addComponent<RigidBody>();
        body.setMass(tuning::kPlayerMass);
        body.setGravityScale(Controller::kGravityScale);
        return body;
    }
    // The fastest the body rises within `frames`.
    float fastestRise(RigidBody& body, int frames) {
        float fastest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            step();
            fastest = std::max(fastest, body.velocity().y);
        }
        return fastest;
    }
    int sounds(const std::string& clip) const {
        int n = 0;
        for (const auto& e : audio.events())
            n += (e.action == "play" || e.action == "oneshot") && e.clip == clip;
        return n;
    }

    const TypedPlatformTemplates typed = buildTypedPlatforms(GameSounds::make());
};

// A plain force over one physics step: the speed it gives is F x dt / mass,
// less the step's gravity.
TEST_F(TypedPlatformTest, EachKindPushesALandingWithItsForce) {
    struct Case {
        const Template* blueprint;
        float force;
    };
    const Case cases[] = {{&typed.plain, Bounce::kForce},
                          {&typed.showHide, Bounce::kForce},
                          {&typed.breaks, Bounce::kForce},
                          {&typed.springBoard, 1250.0f},
                          {&typed.springCoil, 1250.0f}};
    for (const Case& c : cases) {
        SceneObject& platform = world.instantiate(*c.blueprint, {0.0f, 0.0f});
        RigidBody& body = crate(platform, 0.5f);
        const float gravity = 9.81f * Controller::kGravityScale;
        const float expected = (c.force / tuning::kPlayerMass - gravity) * tuning::kFixedDeltaTime;
        EXPECT_NEAR(fastestRise(body, 40), expected, 0.01f) << c.blueprint->name;
        world.destroy(platform);
        world.destroy(body.sceneObject());
        step();
    }
}

// Whatever rises into one from below or the side is stopped (only the
// player goes through, see below) but never pushed, and a breaking platform
// stays whole; one landing breaks it for good: its drawing goes, its box
// turns passable, its break plays with its sound, and nothing lands on it
// again.
TEST_F(TypedPlatformTest, ABreakingPlatformBreaksUnderItsFirstLandingOnlyAndForGood) {
    SceneObject& platform = world.instantiate(typed.breaks, {0.0f, 0.0f});
    auto& body = crate(platform, -1.4f);
    body.setVelocity({0.0f, 9.0f});  // into its underside
    step(30);
    EXPECT_LT(body.sceneObject().position().y, 0.0f) << "stopped under it";
    EXPECT_TRUE(platform.getComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(platform.getComponent<Bounce>()->broken());

    world.destroy(body.sceneObject());
    RigidBody& lander = crate(platform, 0.0f);  // at rest on it: a speed of 0 is a landing
    lander.setVelocity({0.0f, 0.0f});
    EXPECT_GT(fastestRise(lander, 20), 20.0f);
    EXPECT_TRUE(platform.getComponent<Bounce>()->broken());
    EXPECT_FALSE(platform.getComponent<SpriteRenderer>()->enabled());
    EXPECT_TRUE(platform.getComponent<BoxCollider>()->isTrigger());
    EXPECT_TRUE(platform.getComponent<Animator>()->enabled());
    EXPECT_EQ(sounds("platform_break"), 1);

    RigidBody& next = crate(platform, 0.5f, "Crate");
    step(60);
    EXPECT_LT(next.sceneObject().position().y, -1.0f) << "it falls through";
    EXPECT_LE(next.velocity().y, 0.0f);
    EXPECT_EQ(sounds("platform_break"), 1);
}

TEST_F(TypedPlatformTest, ABlinkingPlatformIsSolidForASecondThenTurnsEveryOneAndAHalf) {
    SceneObject& platform = world.instantiate(typed.showHide, {0.0f, 0.0f});
    const auto solidAt = [&](double seconds) {
        while (world.clock().time < seconds) step();
        const bool drawn = platform.getComponent<SpriteRenderer>()->enabled();
        EXPECT_EQ(drawn, !platform.getComponent<BoxCollider>()->isTrigger()) << seconds;
        return drawn;
    };
    EXPECT_TRUE(solidAt(0.95));
    EXPECT_FALSE(solidAt(1.05));
    EXPECT_FALSE(solidAt(2.45));
    EXPECT_TRUE(solidAt(2.55));
    EXPECT_TRUE(solidAt(3.95));
    EXPECT_FALSE(solidAt(4.05));
}

TEST_F(TypedPlatformTest, ASlidingPlatformJumpsToEitherEndAtItsHeightAndShuttlesAtFourUnitsASecond) {
    int left = 0;
    for (int i = 0; i < 200; ++i) {
        SceneObject& platform = world.instantiate(typed.move, {1.5f, 3.0f});
        const auto& waypoints = platform.getComponent<Bounce>()->waypoints();
        ASSERT_EQ(waypoints.size(), 2u);
        EXPECT_EQ(platform.position(), waypoints[0]);
        EXPECT_EQ(waypoints[0].y, 3.0f);
        EXPECT_EQ(waypoints[1], Vec2(-waypoints[0].x, 3.0f));
        EXPECT_EQ(std::abs(waypoints[0].x), 8.0f);
        left += waypoints[0].x < 0.0f;
        world.destroyNow(platform);
    }
    EXPECT_GT(left, 70);
    EXPECT_LT(left, 130);

    SceneObject& platform = world.instantiate(typed.move, {0.0f, 0.0f});
    step();
    float low = platform.position().x, high = low;
    const float before = low;
    step(60);
    EXPECT_NEAR(std::abs(platform.position().x - before), 4.0f, 1e-3f);
    for (int i = 0; i < 480; ++i) {
        step();
        low = std::min(low, platform.position().x);
        high = std::max(high, platform.position().x);
    }
    EXPECT_NEAR(low, -8.0f, 1e-4f);
    EXPECT_NEAR(high, 8.0f, 1e-4f);
    EXPECT_EQ(platform.position().y, 0.0f);
}

// The stretched spring shows for 0.3 s from a landing; landings 0.1 s apart
// each sound, and the first one's end cuts the second's stretch short.
TEST_F(TypedPlatformTest, ASpringBoardStretchesForAMomentAtEachLanding) {
    SceneObject& board = world.instantiate(typed.springBoard, {0.0f, 0.0f});
    SceneObject& rest = *board.child(0);
    SceneObject& stretched = *board.child(1);
    EXPECT_TRUE(rest.activeSelf());
    EXPECT_FALSE(stretched.activeSelf());
    crate(board, 0.0f, "Small1", -0.4f);
    step(2);
    EXPECT_FALSE(rest.activeSelf());
    EXPECT_TRUE(stretched.activeSelf());
    step(5);
    crate(board, 0.0f, "Small2", 0.4f);
    step(2);
    EXPECT_EQ(sounds("spring"), 2);
    step(11);  // 0.3 s after the first landing
    EXPECT_TRUE(rest.activeSelf());
    EXPECT_FALSE(stretched.activeSelf());
}

// The player's jump goes through a typed platform over its head and comes
// down on it, which throws it higher than any jump.
TEST_F(TypedPlatformTest, ThePlayerJumpsThroughATypedPlatformFromBelowAndLandsOnIt) {
    ground();
    Controller& c = player();
    SceneObject& platform = world.instantiate(typed.plain, {0.3f, 2.0f - 0.18f});
    step();
    tap();
    step();
    tap();
    float highest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        step();
        highest = std::max(highest, feet(c));
    }
    EXPECT_GT(highest, 2.0f + 4.0f) << "thrown up from the platform's top";
    EXPECT_FALSE(platform.getComponent<OneWayPlatform>()->passable());
}

}  // namespace
}  // namespace dj::testing
