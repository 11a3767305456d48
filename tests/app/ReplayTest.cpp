// Sessions recorded and played back through the runner, and the daily climb
// from the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "app/App.h"
#include "app/SessionRecorder.h"
#include "game/replay/DailyClimb.h"
#include "game/replay/Recording.h"
#include "nrbf/DataFolder.h"
#include "nrbf/SaveFile.h"
#include "support/EngineFixture.h"

namespace dj {
namespace {

namespace fs = std::filesystem;

class ReplayTest : public testing::EngineFixture {
  protected:
    // runApp's exit code and what it printed.
    std::pair<int, std::string> runAll(const Options& o) {
        ::testing::internal::CaptureStdout();
        const int code = runApp(o);
        return {code, ::testing::internal::GetCapturedStdout()};
    }
    static std::string field(const std::string& out, const std::string& key) {
        std::smatch m;
        const std::regex pattern("\"" + key + "\":(\"[^\"]*\"|\\[[^\\]]*\\]|[0-9.]+)");
        return std::regex_search(out, m, pattern) ? m[1].str() : "";
    }
    // runApp's exit code and the summary's field `key`.
    std::pair<int, std::string> run(const Options& o, const std::string& key) {
        const auto [code, out] = runAll(o);
        return {code, field(out, key)};
    }
    Options session(unsigned long long seed, long frames) const {
        Options o;
        o.headless = true;
        o.autoplay = true;
        o.frames = frames;
        o.seed = seed;
        o.seedGiven = true;
        o.summary = true;
        o.dataDir = dataDir.string();
        return o;
    }
    Options replayOf(const fs::path& file) const {
        Options o;
        o.headless = true;
        o.summary = true;
        o.replay = file.string();
        return o;
    }
};

// The first session in an empty folder, the second over the first's record
// and best run (so with its ghost): each replay ends on its score and hash,
// and leaves the data folder as it was.
TEST_F(ReplayTest, ARecordedSessionPlaysBackToItsScoreAndHash) {
    for (const auto& [seed, frames] : {std::pair{5ull, 3600L}, std::pair{7ull, 2400L}}) {
        Options record = session(seed, frames);
        const fs::path file = dataDir / ("run-" + std::to_string(seed) + ".djr");
        record.record = file.string();
        const auto [recordedCode, recorded] = runAll(record);
        ASSERT_EQ(recordedCode, 0);
        const auto progress = nrbf::readFile((dataDir / "GameProgress.dat").string());
        ASSERT_TRUE(progress);

        const auto [code, replayed] = runAll(replayOf(file));
        EXPECT_EQ(code, 0);
        for (const char* key : {"score", "hash", "frames", "landings"})
            EXPECT_EQ(field(replayed, key), field(recorded, key)) << key << ", seed " << seed;
        EXPECT_NE(field(recorded, "score"), "0");
        EXPECT_EQ(nrbf::readFile((dataDir / "GameProgress.dat").string()).value(), progress.value());
    }
    EXPECT_TRUE(fs::exists(dataDir / "BestRun.dat"));
}

// The recording of another build, a damaged one and a missing one are not played.
TEST_F(ReplayTest, ARecordingThatMayNotPlayTheSameIsRefused) {
    Options record = session(5, 120);
    record.record = (dataDir / "r.djr").string();
    ASSERT_EQ(run(record, "hash").first, 0);
    auto bytes = nrbf::readFile(record.record).value();
    Recording other = decodeRecording(bytes).value();
    other.build = "0.0.1+000000000000";
    const auto otherBytes = encodeRecording(other);
    std::ofstream(dataDir / "other.djr", std::ios::binary)
        .write(reinterpret_cast<const char*>(otherBytes.data()),
               static_cast<std::streamsize>(otherBytes.size()));
    std::ofstream(dataDir / "cut.djr", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size() / 2));
    for (const char* name : {"other.djr", "cut.djr", "missing.djr"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runApp(replayOf(dataDir / name)), 2) << name;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(name), std::string::npos) << said;
    }
}

// A window's frame times, in runs of one and of several, on the grid and off
// it, play back one a frame, past the last frame the last time again; and
// each input on its frame, in its order.
TEST_F(ReplayTest, FrameTimesAndInputsPlayBackOnTheirFrames) {
    Recording r;
    r.build = recordingBuild();
    r.screen = {540.0f, 960.0f};
    const std::vector<double> times = {10 / 600.0, 11 / 600.0, 11 / 600.0, 0.0183,
                                       30 / 600.0, 9 / 600.0,  9 / 600.0,  9 / 600.0};
    for (const double t : times) r.addFrame(t);
    r.frames = times.size();
    using Kind = RecordedInput::Kind;
    const std::vector<RecordedInput> inputs = {{0, Kind::Press, {1.0f, 2.0f}},
                                               {0, Kind::Release, {}},
                                               {3, Kind::Move, {3.0f, 4.0f}},
                                               {7, Kind::Back, {}}};
    for (const RecordedInput& input : inputs) r.inputs.add(input);
    const auto bytes = encodeRecording(r);
    const fs::path file = dataDir / "window.djr";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ReplaySource source;
    std::string error;
    ASSERT_TRUE(source.load(file.string(), error)) << error;
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_EQ(source.frameTime(), times[i]) << i;
    EXPECT_EQ(source.frameTime(), times.back());
    std::vector<RecordedInput> fed;
    for (std::uint64_t frame = 0; frame <= r.frames; ++frame)
        source.feed(frame, [&](const RecordedInput& input) {
            EXPECT_EQ(input.frame, frame);
            fed.push_back(input);
        });
    EXPECT_EQ(fed, inputs);
}

// Two sessions of one day with the same taps agree; another day has other
// platforms. A daily run that ends keeps the day's best and leaves the
// record's best and last score alone.
TEST_F(ReplayTest, TheDailyClimbIsTheSameAllDayAndKeepsItsOwnBest) {
    const auto daily = [&](const char* date) {
        Options o = session(1, 900);
        o.daily = true;
        o.date = date;
        return run(o, "hash");
    };
    const auto first = daily("2025-03-04");
    EXPECT_EQ(first.first, 0);
    EXPECT_EQ(daily("2025-03-04").second, first.second);
    EXPECT_NE(daily("2025-03-05").second, first.second);

    Options ended = session(1, 20000);
    ended.daily = true;
    ended.date = "2025-03-04";
    ended.runs = 1;
    ended.autoplayMiss = 0.3;
    ended.adsMode = "never";
    const auto [code, scores] = run(ended, "scores");
    ASSERT_EQ(code, 0);
    EXPECT_EQ(run(ended, "topScore").second, "0");
    nrbf::DataFolder files(dataDir.string(), true);
    DailyBests bests(&files);
    bests.load();
    ASSERT_GT(bests.best("2025-03-04"), 0);
    EXPECT_EQ("[" + std::to_string(bests.best("2025-03-04")) + "]", scores);
}

}  // namespace
}  // namespace dj
