#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/device/Device.h"
#include "game/core/DataManager.h"
#include "game/hud/UiManager.h"
#include "support/PlayerFixture.h"

namespace dj::testing {
namespace {

using ControllerTest = PlayerFixture;

TEST_F(ControllerTest, HangsStillBeforeTheFirstTapEvenWithoutAPlatform) {
    SceneObject& under = ground();
    Controller& c = player();
    step(5);
    EXPECT_TRUE(c.isGrounded);
    const Vec2 hanging = c.sceneObject().position();
    EXPECT_NEAR(feet(c), 0.0f, 1e-5f);
    world.destroy(under);  // the platform drifts away
    step(60);
    EXPECT_EQ(c.sceneObject().position(), hanging);
    EXPECT_EQ(velocity(c), (Vec2{0.0f, 0.0f}));
    EXPECT_FALSE(c.isStarted);
    EXPECT_EQ(device.sleepTimeout(), -1);  // the screen is kept awake
}

TEST_F(ControllerTest, StartingTapSwitchesGravityOnAndJumpsAtOnce) {
    ground();
    Controller& c = player();
    step(3);
    tap();
    step();  // the force acts in the physics step of the frame that reads the tap
    EXPECT_TRUE(c.isStarted);
    EXPECT_FLOAT_EQ(c.rb2d->gravityScale(), 5.0f);
    const float g = 9.81f * 5.0f;
    EXPECT_NEAR(velocity(c).y, tuning::kFixedDeltaTime * (500.0f / tuning::kPlayerMass - g), 1e-3f);
}

TEST_F(ControllerTest, NoStartWhileFrozenOrWhileTheRatePromptIsOpen) {
    ground();
    Controller& c = player();
    SceneObject& prompt = world.createObject("RateMe");
    SceneObject& panel = world.createObject("Panel", &prompt);
    c.rateMe = prompt;
    step();

    tap();
    step();
    EXPECT_FALSE(c.isStarted);  // the prompt's first child is active

    panel.setActive(false);
    world.clock().timeScale = 0.0f;
    tap();
    step();
    EXPECT_FALSE(c.isStarted);

    world.clock().timeScale = 1.0f;
    world.destroy(prompt);
    step();
    tap();
    step();
    EXPECT_TRUE(c.isStarted);
}

TEST_F(ControllerTest, TapsWhileRisingOrInTheAirDoNothing) {
    ground();
    Controller& c = player();
    step();
    tap();
    step(3);
    const float rising = velocity(c).y;
    ASSERT_GT(rising, 0.0f);
    tap();
    step();
    EXPECT_LT(velocity(c).y, rising);  // only gravity acted

    while (velocity(c).y > 0.0f) step();
    ASSERT_FALSE(c.isGrounded);
    tap();  // falling, in the air
    step();
    EXPECT_LT(velocity(c).y, 0.0f);
    step();
    EXPECT_LT(velocity(c).y, 0.0f);
}

TEST_F(ControllerTest, TwoTapsBeforeOnePhysicsStepMakeOneJump) {
    ground();
    Controller& c = player();
    step();
    tap();
    step(2);
    const float single = velocity(c).y;
    ASSERT_GT(single, 0.0f);
    while (!c.isGrounded || velocity(c).y > 0.0f) step();
    step(30);

    // A fast screen: four frames to a physics step, a tap in two of them.
    const double quarter = tuning::kFixedDeltaTime / 4.0;
    tap();
    step(1, quarter);
    tap();
    step(1, quarter);
    step(6, quarter);
    EXPECT_NEAR(velocity(c).y, single, 1.0f);  // not twice the speed
}

// Standing on two platforms and leaving one (as after a revival that sets the
// player down over two) still stands: the tap jumps. Leaving the last one
// does not.
TEST_F(ControllerTest, LeavingOneOfTwoPlatformsKeepsGroundingUntilTheLast) {
    SceneObject& left = platform("Platform_L", {-0.5f, -tuning::kPlatformBox.y * 0.5f}, {1.0f, 0.36f});
    SceneObject& right = platform("Platform_R", {0.5f, -tuning::kPlatformBox.y * 0.5f}, {1.0f, 0.36f});
    Controller& c = player();
    step(2);
    ASSERT_TRUE(c.isGrounded);
    world.destroy(left);
    step();
    EXPECT_TRUE(c.isGrounded) << "the other platform still holds it up";
    world.destroy(right);
    step();
    EXPECT_FALSE(c.isGrounded);
}

TEST_F(ControllerTest, ATapJumpsFromTheOtherPlatformAfterOneIsLeft) {
    SceneObject& left = platform("Platform_L", {-0.5f, -tuning::kPlatformBox.y * 0.5f}, {1.0f, 0.36f});
    platform("Platform_R", {0.5f, -tuning::kPlatformBox.y * 0.5f}, {1.0f, 0.36f});
    Controller& c = player();
    step(2);
    world.destroy(left);
    step();
    tap();
    step(2);
    EXPECT_TRUE(c.isStarted);
    EXPECT_GT(velocity(c).y, 0.0f);
}

TEST_F(ControllerTest, GroundingGoesByCaseSensitivePlatformPrefix) {
    platform("platform_lower", {0.0f, -tuning::kPlatformBox.y * 0.5f});
    Controller& c = player();
    step(2);
    EXPECT_FALSE(c.isGrounded);
    tap();
    step(2);
    EXPECT_LE(velocity(c).y, 0.0f);
}

TEST_F(ControllerTest, HorizontalVelocityIsZeroAfterEveryStepOnceRunning) {
    ground();
    Controller& c = player();
    step();
    c.rb2d->setVelocity({3.0f, 0.0f});
    step();
    EXPECT_FLOAT_EQ(velocity(c).x, 3.0f);  // waiting: no physics-step work
    tap();
    step();  // the run starts in this frame's update, after its physics step
    for (int i = 0; i < 40; ++i) {
        c.rb2d->setVelocity({i % 2 ? -4.0f : 4.0f, velocity(c).y});  // a push from a contact
        step();
        EXPECT_EQ(velocity(c).x, 0.0f) << "frame " << i;
    }
    c.moveInput = 0.15f;  // inside the dead band: written back as 0
    step();
    EXPECT_EQ(c.moveInput, 0.0f);
    EXPECT_EQ(velocity(c).x, 0.0f);
}

TEST_F(ControllerTest, StartingTapRecordsTheTutorialFlagOnlyWhenNotShownYet) {
    world.createObject("DataManager").addComponent<DataManager>(session);
    ground();
    Controller& c = player();
    step();
    const auto progressFile = dataDir / "GameProgress.dat";
    ASSERT_TRUE(DataManager::instance->progress.isTutorialTapShown);
    tap();
    step();
    ASSERT_TRUE(c.isStarted);
    EXPECT_FALSE(std::filesystem::exists(progressFile));  // already shown: nothing saved

    DataManager::instance->progress.isTutorialTapShown = false;
    Controller& again = player(3.0f, 4.0f);
    step();
    tap();
    step();
    ASSERT_TRUE(again.isStarted);
    EXPECT_TRUE(DataManager::instance->progress.isTutorialTapShown);
    EXPECT_TRUE(std::filesystem::exists(progressFile));
}

// The heads-up display goes while the player stays: the player's handle to
// it reads empty, and the first tap and a landing go on without it.
TEST_F(ControllerTest, AHeadsUpDisplayThatIsGoneIsSkipped) {
    world.createObject("DataManager").addComponent<DataManager>(session);
    SceneObject& floor = ground();
    Controller& c = player();
    SceneObject& hud = world.createObject("Hud");
    c.uiManager = hud.addComponent<UiManager>();
    step();
    ASSERT_TRUE(c.uiManager);
    world.destroy(hud);
    step();
    EXPECT_FALSE(c.uiManager);

    DataManager::instance->progress.isTutorialTapShown = false;  // the start then reads the display's hints
    tap();
    step();
    EXPECT_TRUE(c.isStarted);
    EXPECT_TRUE(DataManager::instance->progress.isTutorialTapShown);
    EventManager::TriggerEvent("OnPlayerDetected", &floor, "true");
    EXPECT_EQ(c.topScore, 2.0f);  // perfect: the first landing, at x = 0
}

TEST_F(ControllerTest, WithoutABusTheLandingHandlerIsNotRegistered) {
    world.destroyNow(*world.find("EventManager"));
    ground();
    player();
    step();
    EXPECT_TRUE(world.log().contains("Have no event manager on scene.", LogLevel::Info));
}

TEST_F(ControllerTest, DestroyedPlayerLeavesTheBus) {
    ground();
    Controller& c = player();
    step();
    EventManager& bus = *EventManager::instance;
    ASSERT_EQ(bus.eventDictionary.at("OnPlayerDetected").listenerCount(), 1);
    world.destroy(c.sceneObject());
    step();
    EXPECT_EQ(bus.eventDictionary.at("OnPlayerDetected").listenerCount(), 0);
}

// The jump of the tuning: from a standing start the feet clear the next
// platform's top, 1.82 higher, with some room, and the head stays below the
// platform after that one.
TEST_F(ControllerTest, TapJumpClearsTheNextStepWithRoomToSpare) {
    ground();
    Controller& c = player();
    step();
    tap();
    float apex = 0.0f;
    int frames = 0;
    do {
        step();
        ++frames;
        apex = std::max(apex, feet(c));
    } while (!(c.isGrounded && velocity(c).y <= 0.0f && frames > 5) && frames < 200);
    RecordProperty("apex", std::to_string(apex));
    RecordProperty("airFrames", std::to_string(frames));
    std::printf("jump apex %.3f units, back on the platform after %d frames\n", apex, frames);
    EXPECT_GT(apex, 1.82f + 0.25f);
    EXPECT_LT(apex + tuning::kPlayerBox.y, 2.0f * 1.82f - tuning::kPlatformBox.y);
    EXPECT_NEAR(feet(c), 0.0f, 0.02f);  // landed back where it started
}

}  // namespace
}  // namespace dj::testing
