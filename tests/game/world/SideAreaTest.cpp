#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/PlatformMovement.h"
#include "support/PlayerFixture.h"

namespace dj::testing {
namespace {

// Writes down the names of the trigger areas its object's collider meets.
class AreaRecorder : public Component {
  public:
    std::vector<std::string> met;

  protected:
    void onTriggerEnter(BoxCollider& other) override { met.push_back(other.sceneObject().name()); }
};

using SideAreaTest = PlayerFixture;

// A real jump from the ground onto a platform one step up that slides in
// under the player once its feet are past, placed so that the player comes
// down on its middle, near either edge, or just inside an edge where a side
// area hangs over the platform.
TEST_F(SideAreaTest, ALandingFromAboveNeverMeetsASideArea) {
    const float reach = tuning::kPlatformBox.x * 0.5f + tuning::kPlayerBox.x * 0.5f;
    for (float offset : {0.0f, 0.6f, -0.6f, reach - 0.1f, -(reach - 0.1f), reach - 0.3f}) {
        ground(0.0f, "Platform_Ground");
        Controller& c = player();
        step();
        tap();
        while (feet(c) < 1.82f + 0.05f) step();
        SceneObject& step1 = platform("Platform_Step", {offset, 1.82f - tuning::kPlatformBox.y * 0.5f});
        auto& recorder = step1.addComponent<AreaRecorder>();
        step(90);
        EXPECT_NEAR(feet(c), 1.82f, 0.03f) << offset;  // it stands on the step
        EXPECT_TRUE(recorder.met.empty()) << offset << ": " << recorder.met.front();
        for (const char* name : {"Platform_Ground", "Platform_Step", "Player"})
            world.destroyNow(*world.find(name));
    }
}

// A drifting platform that slides in at any height where it would strike the
// player's body (higher than a landing's footing) meets the side area of the
// side it comes from, before it touches the player's box.
TEST_F(SideAreaTest, APlatformSlidingInAtThePlayersHeightAlwaysMeetsASideArea) {
    world.log().verbose = true;
    const float half = tuning::kPlatformBox.y * 0.5f;
    const float feetY = 0.0f;
    for (const float startX : {-3.0f, 3.0f}) {
        for (float centre : {0.2f + half + 0.01f, 0.45f, 0.7f, 0.9f, tuning::kPlayerBox.y + half - 0.02f}) {
            Controller& c = player(feetY);
            SceneObject& o = platform("Platform_Drift", {startX, feetY + centre});
            auto& movement = o.addComponent<PlatformMovement>();
            step(60);
            const std::string side = startX < 0.0f ? "Left" : "Right";
            EXPECT_TRUE(movement.playerDetected()) << side << " " << centre;
            EXPECT_TRUE(world.log().contains("Side hit " + side + " by", LogLevel::Debug))
                << side << " " << centre;
            EXPECT_FALSE(c.isGrounded) << "the box was touched at " << centre;
            world.log().clear();
            world.destroyNow(c.sceneObject());
            world.destroyNow(o);
        }
    }
}

}  // namespace
}  // namespace dj::testing
