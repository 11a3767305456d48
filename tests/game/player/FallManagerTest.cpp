/*
 * A fall is detected by counting the platforms inside a trigger area and checking whenever that
 * count is set to 0, unless a power-up holds the check back. The first tests run the area alone in
 * an empty world, moving, destroying or disabling platforms and stepping the physics so that the
 * count follows. The last one uses the whole scene, where the detected fall has to become a
 * defeat.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/player/FallManager.h"
#include "support/DefeatSceneFixture.h"
#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

class FallManagerTest : public EngineFixture {
  protected:
    // The area reaches 5 units above and below its centre, so platforms at -3 and 3 count as
    // inside and one moved to -20 has left.
    FallManagerTest() {
        world.log().verbose = true;
        area.setTag("FallManager");
        area.addComponent<BoxCollider>(Vec2{5.6f, 10.0f}, Vec2{}, true);
    }
    SceneObject& platform(const std::string& name, Vec2 at) {
        SceneObject& p = world.createObject(name);
        p.setPosition(at);
        p.addComponent<BoxCollider>(Vec2{2.0f, 0.3f});
        return p;
    }
    SceneObject& area = world.createObject("FallArea");
    // Declared after the area because members are initialised in order and this one is added to
    // it.
    FallManager& fall = area.addComponent<FallManager>();
};

TEST_F(FallManagerTest, TheLastPlatformLeavingIsAFall) {
    SceneObject& low = platform("Platform(Clone)", {0.0f, -3.0f});
    SceneObject& high = platform("Platform(Clone)", {0.0f, 3.0f});
    step(3);
    EXPECT_EQ(fall.triggerCount, 2);
    // One platform leaving brings the count from 2 to 1, which is not yet a fall.
    low.setPosition({0.0f, -20.0f});
    step(3);
    EXPECT_EQ(fall.fallsDetected(), 0);
    world.destroy(high);  // destroyed inside the area: it leaves it
    step();
    EXPECT_EQ(fall.triggerCount, 0);
    EXPECT_EQ(fall.fallsDetected(), 1);
    EXPECT_TRUE(world.log().contains("Fall detected", LogLevel::Debug));
}

TEST_F(FallManagerTest, AJetpackFlightHoldsTheFallUntilItsReCheck) {
    SceneObject& p = platform("Platform", {0.0f, 0.0f});
    step(3);
    fall.IsPowerUpActive(true);
    p.setActive(false);
    step(3);
    EXPECT_EQ(fall.fallsDetected(), 0);
    fall.IsPowerUpActive(false);
    // Writing the count back unchanged looks pointless, but the write itself runs the check. The
    // count is already 0 here, so the fall held back during the flight is now reported.
    fall.OnObjectNumCanged(fall.OnObjectNumCanged());  // the end of the flight re-checks
    EXPECT_EQ(fall.fallsDetected(), 1);
}

TEST(FallManagerNames, PlatformIsFoundInAnyCaseAndPlace) {
    struct Case {
        const char* name;
        bool platform;
    };
    // The word has to appear unbroken, so "Plat_form" does not count.
    for (const Case& c : {Case{"Platform(Clone)", true}, Case{"BigPLATFORM", true},
                          Case{"moving_platform_2", true}, Case{"Plat_form", false}, Case{"Player", false}})
        EXPECT_EQ(FallManager::isPlatformCollider(c.name), c.platform) << c.name;
}

TEST_F(FallManagerTest, OnlyAWriteOfZeroChecks) {
    fall.OnObjectNumCanged(-1);
    fall.OnObjectNumCanged(1);
    EXPECT_EQ(fall.fallsDetected(), 0);
    fall.OnObjectNumCanged(0);
    fall.OnObjectNumCanged(0);  // every time the count reaches 0
    EXPECT_EQ(fall.fallsDetected(), 2);
}

using FallDefeatTest = DefeatSceneFixture;

// With defeat handling in the scene the fall ends the run: the area itself is
// the cause, with no direction, and later counts of 0 change nothing.
TEST_F(FallDefeatTest, TheLastPlatformLeavingEndsTheRunWithTheAreaAsCause) {
    play();
    world.destroy(*world.find("Platform_Start"));
    step();
    ASSERT_TRUE(defeat().IsDead());
    // No tilt, since a fall passes no side that was hit.
    EXPECT_EQ(player().child(player().childCount() - 1)->localRotation(), 0.0f);
    // Another count of 0 while dead must not start a second defeat, hence the single fall sound.
    fallArea().getComponent<FallManager>()->OnObjectNumCanged(0);
    EXPECT_EQ(fallSounds(), 1);
    // Long enough for the half-second delay before the offer screen appears.
    wait(0.6);
    EXPECT_EQ(defeat().deathCauseGO.get(), &fallArea());
    EXPECT_TRUE(offerScreen().activeSelf());
}

}  // namespace
}  // namespace dj::testing
