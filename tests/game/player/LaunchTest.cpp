// A throw: the player pushed up by a spring passes every platform on its way
// and comes down on the first one under its feet, spared from falls and
// enemies until then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/player/DefeatManager.h"
#include "game/player/FallManager.h"
#include "game/player/Launch.h"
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
        Controller& c = player(0.0f);
        c.sceneObject().addComponent<Launch>();
        step();
        defeat->ResumeGame();
        tap();
        step();
        return c;
    }

    DefeatManager* defeat = nullptr;
    FallManager* fall = nullptr;
    std::vector<std::string> defeats;
};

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
