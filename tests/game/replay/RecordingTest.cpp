// The recording file, the ghost's track and the window's frame-time grid.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "game/replay/Recording.h"

namespace dj {
namespace {

// Takes recordings through encodeRecording and decodeRecording and checks the parts they are built
// from: the inputs, the packed frame times and the ghost's track. One sample recording serves both
// the round trip and the damaged copies, while a fixed array of bytes stands for the older layout.
// FrameTimeGrid turns measured frame times into whole steps, and FrameTimeList packs such times
// into runs; the tests compare its runs with those of a plain helper that does no packing.
const std::vector<RecordedInput> kInputs = {{0, RecordedInput::Kind::Press, {270.25f, 480.5f}},
                                            {0, RecordedInput::Kind::Release, {}},
                                            {7, RecordedInput::Kind::Move, {1.0f, -2.0f}},
                                            {300000, RecordedInput::Kind::Back, {}},
                                            {300001, RecordedInput::Kind::Resize, {720.0f, 1280.0f}}};

Recording sample() {
    Recording r;
    r.build = recordingBuild();
    r.seed = 0xfedcba9876543210ull;
    r.screen = {540.0f, 960.0f};
    r.dailyDate = "2025-03-04";
    // The file contents include the bytes 0 and 255 and a file of no bytes at all, so neither a
    // zero byte nor an empty file may end the data early.
    r.data = {{"GameProgress.dat", {1, 2, 3, 0, 255}}, {"Empty.txt", {}}};
    r.addFrame(1.0 / 60.0);
    r.addFrame(1.0 / 60.0);
    // 0.0183 s is 10.98 steps of 1/600 s, so it lies off the grid and starts a second run after
    // the two equal frames.
    r.addFrame(0.0183);
    for (const RecordedInput& input : kInputs) r.inputs.add(input);
    // One more than the frame of the last input, 300001. Only three frame times were added, and
    // decoding does not ask the two counts to agree.
    r.frames = 300002;
    r.endHash = 0x0123456789abcdefull;
    r.ghost = {1016, {{0.0f, -1.5f}, {0.25f, 3.0f}, {-2.5f, 120.75f}}};
    return r;
}

TEST(Recording, ComesBackWholeFromItsBytes) {
    const Recording r = sample();
    ASSERT_EQ(r.frameTimes.runs().size(), 2u) << "equal frame times share one run";
    const auto back = decodeRecording(encodeRecording(r));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), r);
    EXPECT_EQ(back.value().inputs.all(), kInputs);
    EXPECT_EQ(back.value().inputs.size(), kInputs.size());
}

// Every cut of a good file, and a byte more, is refused with a reason.
TEST(Recording, RefusesEveryCutAndAnythingAfterItsEnd) {
    const auto bytes = encodeRecording(sample());
    // Starts with no bytes at all and stops one byte short of the whole, so the complete file is
    // never among the cuts.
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
    // The rest of the bytes stay good, so the refusal has to come from the layout and must say so,
    // not merely report damage.
    auto otherLayout = bytes;
    otherLayout[4] = 99;
    const auto other = decodeRecording(otherLayout);
    ASSERT_FALSE(other);
    EXPECT_NE(other.error().find("layout"), std::string::npos) << other.error();
}

TEST(GhostTrack, PassesThroughItsSamplesAndStaysAtItsEnd) {
    // The points lie one kGhostStep apart in time, so point i is reached at i times that step.
    const GhostTrack track{10, {{0.0f, 0.0f}, {1.0f, 2.0f}, {2.0f, 2.0f}, {4.0f, 1.0f}}};
    const float step = GhostTrack::kGhostStep;
    for (std::size_t i = 0; i < track.points.size(); ++i) {
        const Vec2 at = *track.at(static_cast<float>(i) * step);
        EXPECT_NEAR(at.x, track.points[i].x, 1e-4f) << i;
        EXPECT_NEAR(at.y, track.points[i].y, 1e-4f) << i;
    }
    // Times outside the track are held to its ends: before the start gives the first point, past
    // the end the last.
    EXPECT_EQ(*track.at(-1.0f), track.points.front());
    EXPECT_EQ(*track.at(100.0f), track.points.back());
    // Halfway between the points at x 1 and x 2, so x must lie strictly between them.
    const Vec2 between = *track.at(1.5f * step);
    EXPECT_GT(between.x, 1.0f);
    EXPECT_LT(between.x, 2.0f);
    // A track without points has no position to give, so callers must check the result before
    // using it.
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
        // The grid carries what rounding left over into later frames. Rounding each frame by
        // itself would let the errors add up, and the totals compared below would drift apart over
        // 5000 frames.
        const double step = grid.next(measured);
        game += step;
        const double steps = step / FrameTimeGrid::kStep;
        EXPECT_NEAR(steps, std::round(steps), 1e-9);
        EXPECT_NEAR(game, real, FrameTimeGrid::kStep * 0.5 + 1e-9);
    }
    FrameTimeGrid steady;
    Recording r;
    for (int i = 0; i < 1000; ++i) r.addFrame(steady.next(1.0 / 60.0));
    // The times are compared exactly, so next must return the very same double each time; the
    // slightest difference would split the 1000 frames into several runs.
    EXPECT_EQ(r.frameTimes.runs(), (std::vector<FrameTimes>{{1000, 1.0 / 60.0}}));
}

// Runs of equal times, as add is to make them.
std::vector<FrameTimes> runsOf(const std::vector<double>& times) {
    std::vector<FrameTimes> runs;
    for (const double t : times) {
        // Compares exactly, without a tolerance, so that no time is altered by joining: 0.5, 0.5,
        // 0.25 becomes a run of two and a run of one.
        if (!runs.empty() && runs.back().seconds == t)
            ++runs.back().count;
        else
            runs.push_back({1, t});
    }
    return runs;
}

// Frame times given as counts of 1/600 s, so 10 stands for 1/60 s.
std::vector<double> steps(std::initializer_list<int> counts) {
    std::vector<double> times;
    for (const int n : counts) times.push_back(n / 600.0);
    return times;
}

// Frames on the grid near and far from the one before, runs joined after
// each kind, times off the grid between them: the runs come back, read
// through the list and through its bytes.
TEST(FrameTimeList, KeepsEveryRunOnAndOffTheGrid) {
    std::vector<double> window;
    FrameTimeGrid grid;
    std::mt19937 random(3);
    std::normal_distribution<double> jitter(1.0 / 60.0, 0.0004);
    // Frames vary a little around 1/60 s, and each 600th takes twice as long, which puts five long
    // frames among the 3000.
    for (int i = 1; i <= 3000; ++i) window.push_back(grid.next(i % 600 == 0 ? 2.0 / 60.0 : jitter(random)));
    const std::vector<std::pair<const char*, std::vector<double>>> cases = {
        {"near steps, a joined run told from the one before it", steps({10, 12, 12, 12, 9, 9, 24, 10})},
        {"far steps and a joined far run", steps({11, 30, 30, 11, 600, 1, 1, 1, 1, 1, 1, 599})},
        {"long runs", std::vector<double>(70000, 9 / 600.0)},
        {"off the grid", {0.0183, 0.0183, 1.0 / 61.0, 1e-9, 1.0, 0.0183}},
        {"off and on", {0.0183, 2 / 600.0, 0.0183, 2 / 600.0, 2 / 600.0, 30 / 600.0}},
        {"a window's", window},
    };
    for (const auto& [name, times] : cases) {
        FrameTimeList list;
        for (const double t : times) list.add(t);
        // Reading the list directly and reading it again from its bytes must both match runsOf, so
        // a mistake shared by packing and unpacking cannot hide.
        EXPECT_EQ(list.runs(), runsOf(times)) << name;
        const auto back = FrameTimeList::unpack(list.bytes().data(), list.bytes().size());
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->runs(), runsOf(times)) << name;
        EXPECT_EQ(*back, list) << name;
    }
    FrameTimeList packed;
    for (const double t : window) packed.add(t);
    EXPECT_LE(packed.bytes().size(), window.size()) << "a window's frames take a byte each at most";
    // A run must hold at least one frame and at most kMostInRun; addRun answers false for a count
    // on either side of that range.
    EXPECT_FALSE(packed.addRun({0, 0.1}));
    EXPECT_FALSE(packed.addRun({FrameTimeList::kMostInRun + 1, 0.1}));
}

TEST(FrameTimeList, RefusesDamagedBytes) {
    // Each entry breaks the rule named beside it, and unpack must give no list at all rather than
    // the part read before the damage.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"an unknown form", {31}},
        {"below one step", {14, 0}},  // 10 steps, then 14 fewer
        {"steps past the most", {29, 0x81, 0x80, 0x80, 0x80, 0x20}},
        {"no steps", {29, 0}},
        {"a time cut short", {30, 0, 0, 0, 0, 0, 0, 0xf0}},
        {"a count cut short", {0x80}},
        {"a count past the most", {0x8e, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(FrameTimeList::unpack(bytes.data(), bytes.size())) << name;
}

// A recording written before frame times were packed (layout 1), kept as its
// bytes: every field reads as it was written.
TEST(Recording, ReadsTheLayoutBeforePackedFrameTimes) {
    const std::vector<std::uint8_t> bytes = {
        0x44, 0x4a, 0x52, 0x43, 0x01, 0x00, 0x00, 0x00, 0x0d, 0x30, 0x2e, 0x39, 0x2e, 0x30, 0x2b, 0x6c,
        0x61, 0x79, 0x6f, 0x75, 0x74, 0x31, 0x2a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x07, 0x44, 0x00, 0x00, 0x70, 0x44, 0x00, 0x01, 0x10, 0x47, 0x61, 0x6d, 0x65, 0x50, 0x72, 0x6f,
        0x67, 0x72, 0x65, 0x73, 0x73, 0x2e, 0x64, 0x61, 0x74, 0x03, 0x01, 0x02, 0x03, 0x05, 0x03, 0x11,
        0x11, 0x11, 0x11, 0x11, 0x11, 0x91, 0x3f, 0x01, 0xc6, 0x92, 0x5f, 0x2c, 0xf9, 0xc5, 0x92, 0x3f,
        0x01, 0xb8, 0x1e, 0x85, 0xeb, 0x51, 0xb8, 0x8e, 0x3f, 0x01, 0x05, 0x34, 0x11, 0x36, 0x3c, 0xbd,
        0x92, 0x3f, 0x01, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0xa1, 0x3f, 0x02, 0x03, 0x00, 0x00, 0x00,
        0x87, 0x43, 0x00, 0x00, 0xf0, 0x43, 0x00, 0x01, 0x07, 0xef, 0xcd, 0xab, 0x89, 0x67, 0x45, 0x23,
        0x01, 0x18, 0x02, 0x00, 0xbf, 0x01, 0x20, 0xc0, 0x04};
    const auto read = decodeRecording(bytes);
    ASSERT_TRUE(read) << read.error();
    const Recording& r = read.value();
    EXPECT_EQ(r.build, "0.9.0+layout1");
    EXPECT_EQ(r.seed, 42u);
    EXPECT_EQ(r.screen, (Vec2{540.0f, 960.0f}));
    EXPECT_EQ(r.dailyDate, "");
    EXPECT_EQ(r.data, (std::vector<DataFileCopy>{{"GameProgress.dat", {1, 2, 3}}}));
    // The runs hold 3, 1, 1, 1 and 1 frames, which add up to the 7 in r.frames.
    EXPECT_EQ(r.frameTimes.runs(),
              (std::vector<FrameTimes>{
                  {3, 1.0 / 60.0}, {1, 11.0 / 600.0}, {1, 9.0 / 600.0}, {1, 0.0183}, {1, 20.0 / 600.0}}));
    EXPECT_EQ(r.inputs.all(), (std::vector<RecordedInput>{{3, RecordedInput::Kind::Press, {270.0f, 480.0f}},
                                                          {3, RecordedInput::Kind::Release, {}}}));
    EXPECT_EQ(r.frames, 7u);
    EXPECT_EQ(r.endHash, 0x0123456789abcdefull);
    EXPECT_EQ(r.ghost, (GhostTrack{12, {{0.0f, -1.5f}, {0.25f, 3.0f}}}));
    // An older layout is no bar to replay: the check accepts the recording with the build text it
    // was written with.
    EXPECT_TRUE(checkForReplay(r));
    const auto again = decodeRecording(encodeRecording(r));
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(again.value(), r);
    // Writing it again uses the packed form, which is shorter even for these seven frames, and the
    // comparison above shows that nothing was lost.
    EXPECT_LT(encodeRecording(r).size(), bytes.size());
}

}  // namespace
}  // namespace dj
