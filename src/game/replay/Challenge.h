#pragma once

#include <cstdint>
#include <string>

#include "base/Result.h"

namespace dj {

// A score to beat on the platforms of the run that set it. Nothing but the
// run's seed and its score travels, as "SEED:SCORE": in a link
// ("driftjump.html?challenge=77:500") or on the command line.
struct Challenge {
    std::uint64_t seed = 0;
    int score = 0;
    bool operator==(const Challenge&) const = default;
};

// The highest score a challenge may carry: far above any climb, and small
// enough that the marker's height stays exact in a float.
inline constexpr int kMaxChallengeScore = 1'000'000;

// "SEED:SCORE": SEED a whole number from 0 to 2^64 - 1 and SCORE one from 1
// to kMaxChallengeScore, both in decimal digits only; anything else is
// refused with what is wrong.
Result<Challenge> parseChallenge(const std::string& text);
// "77:500"
std::string challengeText(const Challenge& challenge);
// The link that hands the challenge on, relative to the page:
// "driftjump.html?challenge=77:500".
std::string challengeLink(const Challenge& challenge);

}  // namespace dj
