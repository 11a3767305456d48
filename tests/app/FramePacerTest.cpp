// The windowed loop's pacing on a clock of the test's own: frames that take
// some work, a present that waits for a display or does not, sleeps that
// oversleep.
#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace dj {
namespace {

class FakeClock : public FramePacer::Clock {
  public:
    double now() override { return now_; }
    void sleepUntil(double when) override {
        if (when > now_) now_ = when + oversleep(random_);
    }
    void spend(double seconds) { now_ += seconds; }
    // A display at `hz`: presenting waits for its next refresh.
    void waitForRefresh(double hz) { now_ = std::ceil(now_ * hz - 1e-9) / hz; }

    std::uniform_real_distribution<double> oversleep{0.0, 0.0};

  private:
    double now_ = 10.0;
    std::mt19937 random_{3};
};

// Runs `frames` frames of `work` seconds each (the `stallAt`th frame, and
// every `stallAt`th with `everyStall`, taking `stall` instead) and gives the
// times at which frames were presented.
std::vector<double> run(FakeClock& clock, FramePacer& pacer, int frames, double work, double refreshHz = 0.0,
                        int stallAt = -1, double stall = 0.0, bool everyStall = false) {
    std::vector<double> presented;
    for (int i = 0; i < frames; ++i) {
        const bool stalls = i == stallAt || (everyStall && i > 0 && i % stallAt == 0);
        clock.spend(stalls ? stall : work);
        if (refreshHz > 0.0) clock.waitForRefresh(refreshHz);
        presented.push_back(clock.now());
        pacer.framePresented();
    }
    return presented;
}

double rate(const std::vector<double>& presented, std::size_t from = 0) {
    return static_cast<double>(presented.size() - 1 - from) / (presented.back() - presented[from]);
}

TEST(FramePacer, WithoutVsyncAMinuteRunsAtTheCapWhateverTheSleepsOversleep) {
    for (double oversleep : {0.0, 0.0015}) {
        FakeClock clock;
        clock.oversleep = std::uniform_real_distribution<double>(0.0, oversleep);
        FramePacer pacer(clock, 60.0, false);
        const auto presented = run(clock, pacer, 3601, 0.004);
        EXPECT_NEAR(rate(presented), 60.0, 0.1) << oversleep;
        EXPECT_TRUE(pacer.pacing());
    }
}

TEST(FramePacer, APresentThatWaitsForTheDisplayIsLeftToSetThePace) {
    for (double hz : {60.0, 144.0}) {
        FakeClock clock;
        FramePacer pacer(clock, hz, true);
        const auto presented = run(clock, pacer, 600, 0.003, hz);
        EXPECT_FALSE(pacer.pacing()) << hz;
        EXPECT_EQ(pacer.sleeps(), 0u) << hz;
        EXPECT_NEAR(rate(presented), hz, 0.01) << hz;
    }
}

TEST(FramePacer, APresentThatClaimsVsyncAndDoesNotWaitIsFoundOutAndPaced) {
    FakeClock clock;
    FramePacer pacer(clock, 60.0, true);
    const auto presented = run(clock, pacer, 600, 0.0025);
    EXPECT_TRUE(pacer.pacing());
    EXPECT_NEAR(rate(presented, 60), 60.0, 0.1);
    // Found out within the first half second.
    EXPECT_GT(pacer.sleeps(), 600u - 30u);
}

// A present that waits for the next whole 16 ms (a vsync imitated with
// millisecond waits, 62.5 a second) or for a display slightly off its
// stated rate is paced to the target.
TEST(FramePacer, APresentOffTheTargetRateIsPacedToIt) {
    for (double hz : {62.5, 61.0, 59.0}) {
        FakeClock clock;
        clock.oversleep = std::uniform_real_distribution<double>(0.0, 0.001);
        FramePacer pacer(clock, 60.0, true);
        const auto presented = run(clock, pacer, 3600, 0.003, hz);
        EXPECT_TRUE(pacer.pacing()) << hz;
        if (hz > 60.0) {
            EXPECT_NEAR(rate(presented, 600), 60.0, 0.1) << hz;
        }
    }
}

// Frames now and then later than a period (27 ms every 50) lose no time:
// the next ones come at once until the schedule is kept again.
TEST(FramePacer, LateFramesKeepTheSchedule) {
    for (bool vsync : {false, true}) {
        FakeClock clock;
        clock.oversleep = std::uniform_real_distribution<double>(0.0, 0.001);
        FramePacer pacer(clock, 60.0, vsync);
        const auto presented = run(clock, pacer, 3601, 0.004, vsync ? 62.5 : 0.0, 50, 0.027, true);
        EXPECT_NEAR(rate(presented, 600), 60.0, 0.1) << vsync;
    }
}

TEST(FramePacer, SlowedDownItPacesEveryNthBeatAndComesBackToTheFullRate) {
    for (bool vsync : {false, true}) {
        FakeClock clock;
        FramePacer pacer(clock, 60.0, vsync);
        pacer.slowDown(3);
        const auto slow = run(clock, pacer, 121, 0.004, vsync ? 60.0 : 0.0);
        EXPECT_NEAR(rate(slow, 1), 20.0, 0.05) << vsync;
        pacer.slowDown(1);
        const auto full = run(clock, pacer, 601, 0.004, vsync ? 60.0 : 0.0);
        EXPECT_NEAR(rate(full, 60), 60.0, 0.1) << vsync;
        EXPECT_EQ(pacer.pacing(), !vsync);
    }
}

TEST(FramePacer, AStallIsNotMadeUpWithABurstOfFrames) {
    FakeClock clock;
    FramePacer pacer(clock, 60.0, false);
    const auto presented = run(clock, pacer, 120, 0.004, 0.0, 60, 0.25);
    for (std::size_t i = 62; i < presented.size(); ++i)
        EXPECT_NEAR(presented[i] - presented[i - 1], 1.0 / 60.0, 1e-9) << i;
}

TEST(FramePacer, AfterAPauseItKeepsNoDeadlineFromBefore) {
    FakeClock clock;
    FramePacer pacer(clock, 60.0, false);
    run(clock, pacer, 10, 0.004);
    clock.spend(3.0);  // paused
    pacer.restart();
    const double resumed = clock.now();
    const auto presented = run(clock, pacer, 3, 0.004);
    EXPECT_NEAR(presented[0], resumed + 0.004, 1e-9);                    // no wait for a deadline from before
    EXPECT_NEAR(presented[1] - presented[0], 1.0 / 60.0 + 0.004, 1e-9);  // one period after the present
    EXPECT_NEAR(presented[2] - presented[1], 1.0 / 60.0, 1e-9);          // and on the beat from then on
}

}  // namespace
}  // namespace dj
