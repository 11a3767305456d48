// The recording file, the ghost's track and the window's frame-time grid.
#include <gtest/gtest.h>

#include <cmath>

#include "game/replay/Recording.h"

namespace dj {
namespace {

Recording sample() {
    Recording r;
    r.build = recordingBuild();
    r.seed = 0xfedcba9876543210ull;
    r.screen = {540.0f, 960.0f};
    r.dailyDate = "2025-03-04";
    r.data = {{"GameProgress.dat", {1, 2, 3, 0, 255}}, {"Empty.txt", {}}};
    r.addFrame(1.0 / 60.0);
    r.addFrame(1.0 / 60.0);
    r.addFrame(0.0183);
    r.inputs = {{0, RecordedInput::Kind::Press, {270.25f, 480.5f}},
                {0, RecordedInput::Kind::Release, {}},
                {7, RecordedInput::Kind::Move, {1.0f, -2.0f}},
                {300000, RecordedInput::Kind::Back, {}},
                {300001, RecordedInput::Kind::Resize, {720.0f, 1280.0f}}};
    r.frames = 300002;
    r.endHash = 0x0123456789abcdefull;
    r.ghost = {1016, {{0.0f, -1.5f}, {0.25f, 3.0f}, {-2.5f, 120.75f}}};
    return r;
}

TEST(Recording, ComesBackWholeFromItsBytes) {
    const Recording r = sample();
    ASSERT_EQ(r.frameTimes.size(), 2u) << "equal frame times share one run";
    const auto back = decodeRecording(encodeRecording(r));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), r);
}

// Every cut of a good file, and a byte more, is refused with a reason.
TEST(Recording, RefusesEveryCutAndAnythingAfterItsEnd) {
    const auto bytes = encodeRecording(sample());
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const auto cut = decodeRecording({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)});
        EXPECT_FALSE(cut) << n;
        if (!cut) {
            EXPECT_FALSE(cut.error().empty()) << n;
        }
    }
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(decodeRecording(longer));
    auto otherLayout = bytes;
    otherLayout[4] = 99;
    const auto other = decodeRecording(otherLayout);
    ASSERT_FALSE(other);
    EXPECT_NE(other.error().find("layout"), std::string::npos) << other.error();
}

TEST(GhostTrack, PassesThroughItsSamplesAndStaysAtItsEnd) {
    const GhostTrack track{10, {{0.0f, 0.0f}, {1.0f, 2.0f}, {2.0f, 2.0f}, {4.0f, 1.0f}}};
    const float step = GhostTrack::kGhostStep;
    for (std::size_t i = 0; i < track.points.size(); ++i) {
        const Vec2 at = *track.at(static_cast<float>(i) * step);
        EXPECT_NEAR(at.x, track.points[i].x, 1e-4f) << i;
        EXPECT_NEAR(at.y, track.points[i].y, 1e-4f) << i;
    }
    EXPECT_EQ(*track.at(-1.0f), track.points.front());
    EXPECT_EQ(*track.at(100.0f), track.points.back());
    const Vec2 between = *track.at(1.5f * step);
    EXPECT_GT(between.x, 1.0f);
    EXPECT_LT(between.x, 2.0f);
    EXPECT_FALSE(GhostTrack{}.at(0.0f));
}

// A window's uneven frames: game time keeps within half a step of real time,
// and a steady 60 Hz leaves a single run of frame times.
TEST(FrameTimeGrid, KeepsToRealTimeInWholeSteps) {
    FrameTimeGrid grid;
    double real = 0.0, game = 0.0;
    for (int i = 0; i < 5000; ++i) {
        const double measured = 1.0 / 60.0 + 0.004 * std::sin(i * 0.7);
        real += measured;
        const double step = grid.next(measured);
        game += step;
        const double steps = step / FrameTimeGrid::kStep;
        EXPECT_NEAR(steps, std::round(steps), 1e-9);
        EXPECT_NEAR(game, real, FrameTimeGrid::kStep * 0.5 + 1e-9);
    }
    FrameTimeGrid steady;
    Recording r;
    for (int i = 0; i < 1000; ++i) r.addFrame(steady.next(1.0 / 60.0));
    EXPECT_EQ(r.frameTimes.size(), 1u);
    EXPECT_EQ(r.frameTimes[0].seconds, 1.0 / 60.0);
}

}  // namespace
}  // namespace dj
