/*
 * Checks how routines, which are coroutines started on a component, and named delayed calls
 * progress as the world is stepped frame by frame. Waiter's routines append a word to a log around
 * each wait, so a test starts one, steps a number of frames and compares the log. The frame counts
 * go by 60 frames a second. Where it matters that a routine has really ended, the scheduler's
 * routine count is checked as well, since a silent log alone would not show it.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

// Runs a routine that writes its progress into `log`.
class Waiter : public Component {
  public:
    std::vector<std::string> log;

    // Logging before the first wait lets a test see that the body has started, apart from seeing
    // that the wait has ended.
    Routine gameWait(double seconds) {
        log.push_back("begin");
        co_await waitSeconds(seconds);
        log.push_back("game");
    }
    Routine realWait(double seconds) {
        co_await waitRealSeconds(seconds);
        log.push_back("real");
    }
    Routine frames() {
        for (int i = 0; i < 3; ++i) {
            co_await nextFrame();
            log.push_back("frame" + std::to_string(world().clock().frameCount));
        }
    }
    // Destroying the object is the last thing the routine does, so it touches neither the
    // component nor the log afterwards.
    Routine endOfFrameThenDestroy() {
        co_await endOfFrame();
        log.push_back("end-of-frame");
        world().destroy(sceneObject());
    }
};

class RoutineTest : public EngineFixture {
  protected:
    Waiter& waiter = world.createObject("W").addComponent<Waiter>();
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnce) {
    waiter.startRoutine(waiter.gameWait(1.0));
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"begin"}));
}

// The 120 frozen frames are two real seconds but add nothing to the game wait. Once time runs
// again, 59 frames give about 0.98 s, just short of the wait, and two more give about 1.02 s, so
// the test does not hang on the exact sum at frame 60.
TEST_F(RoutineTest, GameTimeWaitStandsStillAtTimeScaleZeroButRealTimeWaitDoesNot) {
    world.clock().timeScale = 0.0f;
    waiter.startRoutine(waiter.gameWait(1.0));
    waiter.startRoutine(waiter.realWait(1.0));
    step(120);
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"begin", "real"}));
    world.clock().timeScale = 1.0f;
    step(59);
    EXPECT_EQ(waiter.log.size(), 2u);
    step(2);
    EXPECT_EQ(waiter.log.back(), "game");
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    // One frame passes first, so the routine starts during frame 1 and its three waits end in
    // frames 2, 3 and 4.
    step();
    waiter.startRoutine(waiter.frames());
    step(3);
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"frame2", "frame3", "frame4"}));
}

// The wait of 0.1 s would be over after about 6 frames, so 30 frames without "game" show that the
// stop took effect.
TEST_F(RoutineTest, StopsThroughItsHandle) {
    auto handle = waiter.startRoutine(waiter.gameWait(0.1));
    EXPECT_TRUE(world.scheduler().isRunning(handle));
    waiter.stopRoutine(handle);
    step(30);
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedButNotWhenOnlyDisabled) {
    waiter.startRoutine(waiter.gameWait(0.5));
    waiter.setEnabled(false);
    step(40);
    EXPECT_EQ(waiter.log.back(), "game");

    waiter.setEnabled(true);
    waiter.startRoutine(waiter.gameWait(0.5));
    // Switching the object off and on again without a frame between is enough to end the routine,
    // and reactivating does not revive it. The last entry stays the "begin" of this second start.
    waiter.sceneObject().setActive(false);
    waiter.sceneObject().setActive(true);
    step(40);
    EXPECT_EQ(waiter.log.back(), "begin");
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterDrawAndMayDestroyItsOwnObject) {
    // The flag proves that the draw callback ran. Without it, the check inside the callback could
    // be skipped unnoticed.
    bool drawn = false;
    world.onDraw = [&](World&) {
        drawn = true;
        EXPECT_TRUE(waiter.log.empty());
    };
    Ref<SceneObject> object(waiter.sceneObject());
    waiter.startRoutine(waiter.endOfFrameThenDestroy());
    step();
    EXPECT_TRUE(drawn);
    EXPECT_FALSE(object);
}

TEST_F(RoutineTest, NamedCallsRunAfterTheirDelayAndRepeatUntilCancelled) {
    struct Blinker : Component {
        int shows = 0, toggles = 0;
        Blinker() {
            bindNamedCall("ShowHide", [this] { ++shows; });
            bindNamedCall("EnableDisableGameGo", [this] { ++toggles; });
        }
    };
    auto& blinker = world.createObject("B").addComponent<Blinker>();
    blinker.invoke("ShowHide", 0.5f);
    blinker.invokeRepeating("EnableDisableGameGo", 0.0f, 0.25f);
    // 50 frames are about 0.83 s, so the next repeat, due at 1.0 s, has not come yet.
    step(50);  // calls fall due at 0, 0.25, 0.5 and 0.75 s
    EXPECT_EQ(blinker.shows, 1);
    EXPECT_EQ(blinker.toggles, 4);
    EXPECT_TRUE(blinker.isInvoking("EnableDisableGameGo"));
    blinker.cancelInvoke("EnableDisableGameGo");
    // Another 60 frames reach about 1.83 s, which would have brought four more calls, at 1.0,
    // 1.25, 1.5 and 1.75 s.
    step(60);
    EXPECT_EQ(blinker.toggles, 4);
    blinker.invoke("NoSuchMethod", 0.0f);
    step();
    EXPECT_TRUE(world.log().contains("no method named NoSuchMethod", LogLevel::Error));
}

// The exception must not escape from step(): its message goes to the error log and the routine is
// dropped from the scheduler.
TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
    struct Failing : Component {
        Routine run() {
            co_await nextFrame();
            throw std::runtime_error("bad wait");
        }
    };
    auto& failing = world.createObject("F").addComponent<Failing>();
    failing.startRoutine(failing.run());
    step(2);
    EXPECT_TRUE(world.log().contains("bad wait", LogLevel::Error));
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

}  // namespace
}  // namespace dj::testing
