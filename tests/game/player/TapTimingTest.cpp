// How early or late a landing's tap was: the offset against the perfect tap,
// worked out from the drift of the platform landed on, and what the real
// "GameScene" makes of it when the bot plays.
#include "game/player/TapTiming.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/Autoplay.h"
#include "game/hud/TimingLine.h"
#include "game/world/PlatformMovement.h"
#include "support/GameSceneFixture.h"

namespace dj::testing {
namespace {

constexpr float kLeft = -2.5f;
constexpr float kRight = 2.5f;

// Where the platform stood `offset` seconds before the landing (after it,
// for an early tap): the perfect tap's landing finds it at the target.
float whereThePerfectTapLands(float x, int direction, float speed, double offset) {
    const bool late = offset >= 0.0;
    return PlatformMovement::driftFor(x, late ? -direction : direction, speed, std::abs(offset), kLeft,
                                      kRight)
        .first;
}

TEST(TapOffset, LateWhenThePlatformHadPassedEarlyWhenItWasStillComing) {
    struct Case {
        float x;
        int direction;
        float speed;
        float target;
        double offset;  // seconds
    };
    const Case cases[] = {
        {1.0f, 1, 5.0f, 0.5f, 0.1},         // heading right, past the target
        {0.0f, 1, 5.0f, 0.5f, -0.1},        // heading right, short of it
        {0.0f, -1, 5.0f, 0.5f, 0.1},        // heading left, past it
        {1.0f, -1, 4.0f, 0.0f, -0.25},      // heading left, short of it
        {2.3f, -1, 5.0f, 2.4f, 0.02},       // just turned at the right limit
        {-2.45f, -1, 6.0f, -2.2f, 0.0417},  // about to turn: it passed the target on the way
        {3.5f, -1, 5.0f, 0.5f, -0.6},       // still drifting in from outside the limits
        {0.7f, 1, 6.5f, 0.7f, 0.0},         // right on it
    };
    for (const Case& c : cases) {
        const auto offset = tapOffset(c.x, c.direction, c.speed, c.target, kLeft, kRight);
        ASSERT_TRUE(offset) << c.x << " " << c.target;
        EXPECT_NEAR(*offset, c.offset, 1e-3) << c.x << " heading " << c.direction << " to " << c.target;
        if (c.x >= kLeft && c.x <= kRight) {
            EXPECT_NEAR(whereThePerfectTapLands(c.x, c.direction, c.speed, *offset), c.target, 1e-4)
                << c.x << " heading " << c.direction << " to " << c.target;
        }
    }
    EXPECT_FALSE(tapOffset(1.0f, 1, 0.0f, 0.0f, kLeft, kRight)) << "a platform that does not drift";
}

// The game's perfect window, 0.3 either side, is 0.3 / speed seconds of tap.
TEST(TapOffset, TheEdgeOfAPerfectLandingIsThePerfectReachOverTheSpeed) {
    const float speed = 6.0f;
    for (const float edge : {0.3f, -0.3f})
        for (const int direction : {1, -1}) {
            const auto offset = tapOffset(0.4f + edge, direction, speed, 0.4f, kLeft, kRight);
            ASSERT_TRUE(offset);
            EXPECT_NEAR(std::abs(*offset), 0.3 / speed, 1e-6);
            EXPECT_EQ(*offset > 0.0, edge * static_cast<float>(direction) > 0.0f) << edge << " " << direction;
        }
}

TEST(TapTimings, MeanSpreadAndTheLabelsMilliseconds) {
    TapTimings t;
    EXPECT_EQ(t.meanMs(), 0.0);
    EXPECT_EQ(t.sdMs(), 0.0);
    for (const double o : {0.02, -0.04, 0.05}) t.add(o);
    EXPECT_NEAR(t.meanMs(), 10.0, 1e-9);
    EXPECT_NEAR(t.sdMs(), std::sqrt(4200.0 / 3.0), 1e-9);

    struct Case {
        double seconds;
        long ms;
        bool early;
    };
    for (const Case c :
         {Case{-0.04, 40, true}, Case{0.0416, 42, false}, Case{-0.0004, 0, false}, Case{-0.0006, 1, true}}) {
        const TimingText text = timingText(c.seconds);
        EXPECT_EQ(text.ms, c.ms) << c.seconds;
        EXPECT_EQ(text.early, c.early) << c.seconds;
    }
}

class TapTimingGameTest : public GameSceneFixture {
  protected:
    // Frames with the bot looking before each; returns the most timing
    // labels seen at once.
    std::size_t run(Autoplay& bot, int frames) {
        std::size_t most = 0;
        for (int i = 0; i < frames; ++i) {
            bot.beforeFrame();
            step();
            most = std::max(most, clones("TimingLabel").size());
        }
        return most;
    }
};

// A bot that aims at the perfect moment is timed near zero, one whose taps
// vary is timed with a wider spread; every timed landing shows its label
// while the label is on, and none shows while it is off.
TEST_F(TapTimingGameTest, TheBotsAimShowsInTheTimingsAndTheLabels) {
    Autoplay steady(world, {.missShare = 0.0, .jitterSeconds = 0.0, .seed = 3});
    EXPECT_GE(run(steady, 1800), 1u) << "labels shown";
    const TapTimings aimed = controller().tapTimings();
    ASSERT_GE(aimed.offsets.size(), 10u);
    EXPECT_LT(std::abs(aimed.meanMs()), 15.0);
    EXPECT_LT(aimed.sdMs(), 30.0);
    for (const double o : aimed.offsets) EXPECT_LT(std::abs(o), 0.3 / 5.5) << "within the perfect window";
    EXPECT_LE(aimed.offsets.size(), static_cast<std::size_t>(controller().perfectLandings() + 1));

    session.settings.timingLabel = false;
    world.loadSceneNow("GameScene");
    // Runs that end at their first defeat, with no stars to continue them.
    record().currentStars = 0;
    step();
    Autoplay shaky(world, {.missShare = 0.0, .jitterSeconds = 0.04, .seed = 3});
    EXPECT_EQ(run(shaky, 1800), 0u) << "no label while it is off";
    const TapTimings varied = controller().tapTimings();
    ASSERT_GE(varied.offsets.size(), 5u) << "timed all the same";
    EXPECT_GT(varied.sdMs(), aimed.sdMs() + 5.0);
    const std::string line = TimingLine::lineFor(world, varied);
    EXPECT_NE(line.find(" ms "), std::string::npos) << line;
    EXPECT_NE(line.find("\u00b1"), std::string::npos) << line;
    EXPECT_EQ(TimingLine::lineFor(world, {}), "");
}

}  // namespace
}  // namespace dj::testing
