/*
 * Turns a challenge into "SEED:SCORE" and back. parseChallenge() splits at the first colon and has
 * decimal() check each half, so that what challengeText() writes for a score in range reads back
 * equal.
 */
#include "game/replay/Challenge.h"

#include <charconv>
#include <limits>

namespace dj {

namespace {
// All of `text` as a decimal number from `low` to `high`: digits only, no
// sign, no space, at most 20 of them.
template <class Number>
bool decimal(std::string_view text, Number low, Number high, Number& out) {
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    // Twenty digits can still exceed 64 bits: 99999999999999999999 makes from_chars report an
    // error. `out` is set only once every test has passed.
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}
}  // namespace

Result<Challenge> parseChallenge(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return Failure{"a challenge is SEED:SCORE, such as 77:500"};
    Challenge challenge;
    if (!decimal<std::uint64_t>(std::string_view(text).substr(0, colon), 0,
                                std::numeric_limits<std::uint64_t>::max(), challenge.seed))
        return Failure{"the challenge's seed must be a whole number from 0 to 2^64 - 1"};
    // The rest after the first colon goes in whole, so "77:5:0" fails on the second colon, as
    // "5:0" is not all digits.
    if (!decimal<int>(std::string_view(text).substr(colon + 1), 1, kMaxChallengeScore, challenge.score))
        return Failure{"the challenge's score must be a whole number from 1 to " +
                       std::to_string(kMaxChallengeScore)};
    return challenge;
}

std::string challengeText(const Challenge& challenge) {
    return std::to_string(challenge.seed) + ":" + std::to_string(challenge.score);
}

std::string challengeLink(const Challenge& challenge) {
    return "driftjump.html?challenge=" + challengeText(challenge);
}

}  // namespace dj
