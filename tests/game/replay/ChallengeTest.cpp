// The text of a challenge: parsed strictly, written back the same.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/core/GameSession.h"
#include "game/replay/Challenge.h"

namespace dj {
namespace {

// Reads challenge texts of the form seed:score into a Challenge or an error, and checks which seed
// GameSession gives a run. The first test puts a table of texts through parseChallenge and sends
// the accepted ones back through challengeText. The second takes one session and one World through
// a fixed order of runs, so later steps rest on the seeds that earlier runs left behind.
TEST(ChallengeText, OnlySeedColonScoreInDecimalDigitsWithinRangeIsAChallenge) {
    struct Case {
        const char* text;
        std::optional<Challenge> parsed;
    };
    // The seed may use all 64 bits and the score runs from 1 to 1000000, so the table holds values
    // at those ends and just past them. Leading zeros are accepted: 007:0500 gives 7 and 500.
    const Case cases[] = {
        {"77:500", Challenge{77, 500}},
        {"0:1", Challenge{0, 1}},
        {"18446744073709551615:1000000", Challenge{18446744073709551615ull, 1000000}},
        {"007:0500", Challenge{7, 500}},
        {"18446744073709551616:5", std::nullopt},  // past 2^64 - 1
        {"77:1000001", std::nullopt},
        {"77:0", std::nullopt},
        {"77", std::nullopt},
        {"", std::nullopt},
        {":", std::nullopt},
        {"77:", std::nullopt},
        {":500", std::nullopt},
        {"+77:500", std::nullopt},
        {"77:-500", std::nullopt},
        {"77:500:3", std::nullopt},
        {" 77:500", std::nullopt},
        {"77:500\n", std::nullopt},
        {"0x4d:500", std::nullopt},
        {"77:5e2", std::nullopt},
        {"77:500.0", std::nullopt},
        {"٧٧:500", std::nullopt},  // digits of another script
    };
    for (const Case& c : cases) {
        const auto parsed = parseChallenge(c.text);
        ASSERT_EQ(static_cast<bool>(parsed), c.parsed.has_value()) << "'" << c.text << "'";
        if (!parsed) {
            EXPECT_FALSE(parsed.error().empty());
            continue;
        }
        EXPECT_EQ(parsed.value(), *c.parsed) << c.text;
        EXPECT_EQ(parseChallenge(challengeText(parsed.value())).value(), parsed.value());
    }
    EXPECT_EQ(challengeLink(Challenge{77, 500}), "driftjump.html?challenge=77:500");
}

// Each run's seed: the one chosen for the first, then one that follows from
// the last; a challenge's every run until it is beaten, a daily climb's
// from its date.
TEST(RunSeeds, EveryRunIsSeededSoThatItsSeedPlaysItAgain) {
    World world;
    GameSession session;
    const auto begin = [&] {
        session.beginRun(world);
        return session.runSeed;
    };
    // Takes a number from the world's own generator too, so it must be called straight after
    // begin, while that generator is still at the start of its sequence.
    const auto draws = [&](std::uint64_t seed) {
        Random fresh(seed);
        return fresh.range(0, 1 << 30) == world.random().range(0, 1 << 30);
    };
    session.nextRunSeed = 77;
    EXPECT_EQ(begin(), 77u);
    EXPECT_TRUE(draws(77));
    const std::uint64_t second = begin();
    EXPECT_EQ(second, Random::following(77));
    EXPECT_TRUE(draws(second));
    EXPECT_NE(begin(), second);

    session.challenge = Challenge{5, 500};
    EXPECT_EQ(begin(), 5u);
    EXPECT_EQ(begin(), 5u) << "a challenge not beaten yet plays its platforms again";
    EXPECT_TRUE(draws(5));
    // The challenge is still set here, so this shows that a daily date goes before it.
    session.daily.date = "2025-03-04";
    EXPECT_EQ(begin(), dailySeed("2025-03-04"));
    EXPECT_EQ(session.challengeScore(), 0) << "a daily climb is no challenge run";
    session.daily.date.clear();
    EXPECT_EQ(session.challengeScore(), 500);
    session.challenge.reset();
    // The new seed follows from the daily run's, the last one begun, and not from the challenge's
    // 5.
    EXPECT_EQ(begin(), Random::following(dailySeed("2025-03-04")));
}

}  // namespace
}  // namespace dj
