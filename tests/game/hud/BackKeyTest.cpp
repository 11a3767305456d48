/*
 * Presses the back key in a running game scene and reads the effect from the clock's time scale, 0
 * while paused and 1 while running, with the pause panel checked alongside. Both tests begin with
 * play(), and back() runs one frame after the press so that the key has been handled before the
 * checks.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "support/GameSceneFixture.h"

namespace dj::testing {
namespace {

class BackKeyTest : public GameSceneFixture {
  protected:
    void back() {
        world.input().pressBack();
        step();
    }
};

// The back key (Esc, a phone's back button) does what the pause toggle does.
TEST_F(BackKeyTest, PausesAndResumesAsThePauseControlDoes) {
    play();
    ASSERT_FLOAT_EQ(world.clock().timeScale, 1.0f);
    back();
    EXPECT_FLOAT_EQ(world.clock().timeScale, 0.0f);
    EXPECT_TRUE(object("PausePlay").child(1)->activeSelf()) << "the toggle shows the play picture";
    EXPECT_TRUE(hud().pausePanel->activeSelf());
    back();
    EXPECT_FLOAT_EQ(world.clock().timeScale, 1.0f);
    EXPECT_FALSE(hud().pausePanel->activeSelf());

    click("PausePlay");
    EXPECT_FLOAT_EQ(world.clock().timeScale, 0.0f);
    back();
    EXPECT_FLOAT_EQ(world.clock().timeScale, 1.0f) << "the key and the control act on one state";
    step(3);
    EXPECT_FLOAT_EQ(world.clock().timeScale, 1.0f) << "once per press";
}

TEST_F(BackKeyTest, DoesNothingWhileThePauseControlCannotBeUsed) {
    play();
    object("PausePlay").getComponent<ui::Button>()->interactable = false;
    back();
    EXPECT_FLOAT_EQ(world.clock().timeScale, 1.0f);
    // Restored first, so that the second half depends on the inactive object alone.
    object("PausePlay").getComponent<ui::Button>()->interactable = true;
    object("PausePlay").setActive(false);
    back();
    EXPECT_FLOAT_EQ(world.clock().timeScale, 1.0f);
}

}  // namespace
}  // namespace dj::testing
