// A challenge from the command line: the platforms of the run that set it,
// and a challenge that is not one, refused with the game playing on.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "app/App.h"
#include "support/EngineFixture.h"

namespace dj {
namespace {

namespace fs = std::filesystem;

class ChallengeTest : public testing::EngineFixture {
  protected:
    // The summary's field `key` of a headless session of the bot, each in a
    // data folder of its own, so that no record of one reaches the other.
    std::string played(Options o, const std::string& key) {
        o.headless = true;
        o.autoplay = true;
        o.summary = true;
        o.dataDir = (dataDir / std::to_string(++sessions_)).string();
        fs::create_directories(o.dataDir);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(runApp(o), 0);
        const std::string out = ::testing::internal::GetCapturedStdout();
        std::smatch m;
        const std::regex pattern("\"" + key + "\":(\\[[^\\]]*\\]|[0-9.]+)");
        return std::regex_search(out, m, pattern) ? m[1].str() : "no " + key;
    }
    static Options seeded(unsigned long long seed) {
        Options o;
        o.seed = seed;
        o.seedGiven = true;
        return o;
    }
    static Options challenged(const std::string& challenge) {
        Options o;
        o.challenge = challenge;
        return o;
    }

  private:
    int sessions_ = 0;
};

// The same taps on a challenge's platforms score what they score on the
// seed's: a run that never falls, and one that ends.
TEST_F(ChallengeTest, AChallengeScoresWhatItsSeedScoresWithTheSameTaps) {
    struct Case {
        const char* what;
        long frames, runs;
        double miss;
        const char* key;
    };
    for (const Case& c : {Case{"60 s without a miss", 3600, -1, 0.0, "score"},
                          Case{"a run that ends", 60 * 120, 1, 0.2, "scores"}}) {
        Options seed = seeded(77), challenge = challenged("77:500");
        for (Options* o : {&seed, &challenge}) {
            o->frames = c.frames;
            o->runs = c.runs;
            o->autoplayMiss = c.miss;
        }
        const std::string scored = played(seed, c.key);
        EXPECT_EQ(played(challenge, c.key), scored) << c.what;
        EXPECT_NE(scored, "0") << c.what << ": the bot climbed nothing";
    }
}

TEST_F(ChallengeTest, AChallengeThatIsNotOneIsRefusedAndTheGamePlaysNormally) {
    Options normal;
    normal.frames = 1800;
    const std::string scored = played(normal, "score");
    for (const char* bad : {"77", "77:", ":500", "77:0", "77:-5", "-77:500", "77:500:1", "0x4d:500", "77:5e2",
                            "77 :500", "18446744073709551616:500", "77:1000001", "../../x:1"}) {
        Options o = challenged(bad);
        o.frames = 1800;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(played(o, "score"), scored) << bad;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(std::string("--challenge ") + bad + " refused"), std::string::npos) << said;
        EXPECT_NE(said.find("playing a normal run"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace dj
