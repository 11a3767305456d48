// A throw: the player pushed up by a spring passes every platform on its way
// and comes down on the first one under its feet, spared from falls until
// then; a spring's throw, and the bounces it comes down onto, from enemies
// too, a typed platform's own bounce not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/player/DefeatManager.h"
#include "game/player/FallManager.h"
#include "game/player/Launch.h"
#include "game/world/Bounce.h"
#include "game/world/EnemyManager.h"
#include "game/world/PlatformMovement.h"
#include "game/world/Spring.h"
#include "support/PlayerFixture.h"

namespace dj::testing {
namespace {

class LaunchTest : public PlayerFixture {
  protected:
    LaunchTest() {
        SceneObject& canvas = world.createObject("Canvas");
        canvas.setTag("UiManager");
        defeat = &canvas.addComponent<DefeatManager>();
        defeat->onDefeat = [this](SceneObject*, const std::string& dir) { defeats.push_back(dir); };
        SceneObject& area = world.createObject("FallArea");
        area.setTag("FallManager");
        area.addComponent<BoxCollider>(Vec2{6.0f, 60.0f}, Vec2{0.0f, 20.0f}, true);
        fall = &area.addComponent<FallManager>();
    }
    // The player started, standing on a spring.
    Controller& onSpring() {
        SceneObject& spring = platform("SpringCoil", {0.0f, -0.15f}, {1.0f, 0.3f});
        spring.addComponent<Spring>();
        return startedOn();
    }
    // The player started on whatever stands under its feet at 0.
    Controller& startedOn() {
        Controller& c = player(0.0f);
        c.sceneObject().addComponent<Launch>();
        step();
        defeat->ResumeGame();
        tap();
        step();
        return c;
    }

    // An enemy that keeps still at height `y` over x = 0.
    void enemyAt(float y) {
        SceneObject& enemy = world.createObject("Enemy_Bat");
        enemy.setTag("Enemy");
        enemy.addComponent<BoxCollider>(Vec2{0.6f, 0.6f}, Vec2{}, true);
        enemy.addComponent<EnemyManager>(0.0f);
        step();  // its start puts it at an end of its walk
        enemy.setPosition({0.0f, y});
    }
    // Steps until the throw under way has come down, then a little more.
    void comeDown(const Launch& launch) {
        for (int i = 0; i < 240 && (i < 5 || launch.launched()); ++i) step();
    }

    DefeatManager* defeat = nullptr;
    FallManager* fall = nullptr;
    std::vector<std::string> defeats;
};

// A spring's throw into an enemy's way is spared; a bounce off a typed
// platform is not, whatever it breaks or blinks.
struct ThrownFrom {
    const char* surface;
    bool spring;
    Bounce::PlatformType type = Bounce::PlatformType::Bounce;  // unless a spring
};
class LaunchIntoAnEnemy : public LaunchTest, public ::testing::WithParamInterface<ThrownFrom> {};

TEST_P(LaunchIntoAnEnemy, IsSparedOnlyWhenASpringThrewThePlayer) {
    const ThrownFrom k = GetParam();
    SceneObject& surface = platform(k.surface, {0.0f, -0.15f}, {1.0f, 0.3f});
    if (k.spring)
        surface.addComponent<Spring>();
    else
        surface.addComponent<Bounce>(k.type);
    platform("Platform_Catcher", {0.0f, 2.5f});
    Controller& c = startedOn();
    const Launch& launch = *c.sceneObject().getComponent<Launch>();
    step();
    ASSERT_TRUE(launch.launched());
    EXPECT_TRUE(launch.protects()) << "no fall ends a throw";
    EXPECT_EQ(launch.shields(), k.spring);
    EXPECT_EQ(fall->IsPowerUpActive(), k.spring);
    enemyAt(1.6f);  // between the start and the catcher
    comeDown(launch);
    EXPECT_EQ(defeats.size(), k.spring ? 0u : 1u);
    EXPECT_FALSE(launch.shields());
}

INSTANTIATE_TEST_SUITE_P(Surfaces, LaunchIntoAnEnemy,
                         ::testing::Values(ThrownFrom{"SpringCoil", true},
                                           ThrownFrom{"BouncePlatform", false},
                                           ThrownFrom{"BreakPlatform", false, Bounce::PlatformType::Breaks}),
                         [](const auto& param) { return std::string(param.param.surface); });

// A spring's throw cannot be steered: when it comes down on a typed platform
// that bounces the player on at once, the bounce is part of it and spared,
// up to the platform the player stands on.
TEST_F(LaunchTest, TheBouncesASpringsThrowComesDownOntoAreSparedUntilThePlayerStands) {
    Controller& c = onSpring();
    platform("BreakPlatform", {0.0f, 9.0f}).addComponent<Bounce>(Bounce::PlatformType::Breaks);
    SceneObject& catcher = platform("Platform_Catcher", {0.0f, 8.0f});
    const Launch& launch = *c.sceneObject().getComponent<Launch>();
    for (int i = 0; i < 300 && launch.throws() < 2; ++i) step();
    ASSERT_EQ(launch.throws(), 2) << "the break platform threw the player on";
    EXPECT_TRUE(launch.shields());
    EXPECT_TRUE(fall->IsPowerUpActive());
    enemyAt(feet(c) + 1.5f);
    comeDown(launch);
    EXPECT_TRUE(defeats.empty());
    EXPECT_NEAR(feet(c), catcher.getComponent<BoxCollider>()->bounds().max.y, 0.02f);
    EXPECT_FALSE(launch.shields()) << "standing, the power-up is over";
    EXPECT_FALSE(fall->IsPowerUpActive());
}

TEST_F(LaunchTest, AThrowPassesUnderAndBesideDriftingPlatformsAndComesDownOnTheFirstTopUnderItsFeet) {
    Controller& c = onSpring();
    // Right overhead, and one sliding in at the height the throw passes.
    platform("Platform_Drifting", {0.0f, 1.5f}).addComponent<PlatformMovement>();
    SceneObject& sideways = platform("Platform_Sliding", {-3.0f, 5.0f});
    sideways.addComponent<PlatformMovement>();
    SceneObject& catcher = platform("Platform_Catcher", {0.0f, 9.0f});
    Launch& launch = *c.sceneObject().getComponent<Launch>();
    float highest = 0.0f;
    bool protectedAll = true;
    for (int i = 0; i < 240 && (i < 5 || launch.launched()); ++i) {
        step();
        highest = std::max(highest, feet(c));
        if (launch.launched()) protectedAll = protectedAll && fall->IsPowerUpActive();
    }
    EXPECT_TRUE(defeats.empty()) << defeats.front();
    EXPECT_TRUE(protectedAll);
    EXPECT_GT(highest, 12.0f) << "a spring's throw";
    EXPECT_FALSE(launch.launched());
    EXPECT_NEAR(feet(c), catcher.getComponent<BoxCollider>()->bounds().max.y, 0.02f)
        << "on the catcher's top";
    step(10);
    EXPECT_TRUE(c.isGrounded);
    EXPECT_FALSE(fall->IsPowerUpActive());
    for (const char* side : {"Left", "Right"})
        EXPECT_TRUE(c.sceneObject().findChild(side)->getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(launch.throws(), 1);
}

// With nothing to come down on, the throw spares the player no more once it
// falls under where it stood: the fall check ends the run then.
TEST_F(LaunchTest, AThrowThatFindsNothingFallsLikeAMissedJump) {
    Controller& c = onSpring();
    step(5);  // on its way up
    world.destroy(*world.find("SpringCoil"));
    for (int i = 0; i < 200 && defeats.empty(); ++i) step();
    ASSERT_EQ(defeats.size(), 1u);
    EXPECT_EQ(defeats[0], "None");
    EXPECT_LT(feet(c), 0.0f);
}

}  // namespace
}  // namespace dj::testing
