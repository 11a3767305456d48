// From a tap to the player's first motion in the real "GameScene": a tap
// read in a frame that runs a physics step moves the player in that same
// frame; at frame rates where some frames run no step, the motion comes
// with the first frame that does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/physics/RigidBody.h"
#include "support/GameSceneFixture.h"

namespace dj::testing {
namespace {

class TapToMotionTest : public GameSceneFixture {
  protected:
    // Frames after the one that reads the tap until the player has moved up.
    int framesLate(double frameTime) {
        SceneObject& player = *world.findWithTag("Player");
        play();
        step(30, frameTime);
        const float restY = player.position().y;
        tap();
        for (int late = 0; late < 10; ++late) {
            step(1, frameTime);
            if (player.position().y > restY + 1e-4f) {
                EXPECT_GT(player.getComponent<RigidBody>()->velocity().y, 0.0f);
                return late;
            }
        }
        return -1;
    }
};

TEST_F(TapToMotionTest, MotionBeginsInTheFrameThatReadsTheTap) {
    const int late = framesLate(1.0 / 60.0);
    std::printf("tap to first motion at 60 frames a second: %d frames late\n", late);
    EXPECT_EQ(late, 0);
}

TEST_F(TapToMotionTest, AtTwiceTheStepRateTheMotionWaitsForTheNextStepAtMost) {
    // Every other frame runs a step: the tap's frame or the one after it.
    const int late = framesLate(1.0 / 120.0);
    EXPECT_GE(late, 0);
    EXPECT_LE(late, 1);
}

}  // namespace
}  // namespace dj::testing
