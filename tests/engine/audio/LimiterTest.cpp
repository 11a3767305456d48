#include "engine/audio/Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace dj {
namespace {

constexpr int kRate = 8000;

// A mono signal: a 440 Hz sine of amplitude `quiet`, `loud` from `from` to `to` seconds.
std::vector<float> sine(float seconds, float quiet, float loud, float from, float to) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s[i] = (t >= from && t < to ? loud : quiet) * std::sin(6.2831853f * 440.0f * t);
    }
    return s;
}

// Runs the limiter over `in` in buffers of `buffer` frames.
std::vector<float> limited(Limiter& limiter, std::vector<float> in, std::size_t buffer) {
    const auto width = static_cast<std::size_t>(limiter.channels());
    for (std::size_t at = 0; at < in.size(); at += buffer * width)
        limiter.process(in.data() + at, std::min(buffer, (in.size() - at) / width));
    return in;
}

float peakOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float p = 0.0f;
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

TEST(Limiter, AMixUnderTheCeilingPassesUntouched) {
    Limiter limiter(kRate, 1, 0.95f);
    const std::vector<float> in = sine(1.0f, 0.9f, 0.95f, 0.5f, 0.6f);
    EXPECT_EQ(limited(limiter, in, 256), in);
    EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(Limiter, ALoudStretchStaysUnderTheCeilingAndTheGainComesBackAfter) {
    // Quiet, then twice the ceiling for a fifth of a second, then quiet again,
    // in buffers of every size: the ceiling holds, the gain goes down before the
    // loud part where the buffer shows it in time, and the quiet end is untouched
    // once the release is over.
    for (std::size_t buffer : {1u, 64u, 1024u, 8000u}) {
        SCOPED_TRACE(buffer);
        Limiter limiter(kRate, 1, 0.9f, 0.002f, 0.1f);
        const std::vector<float> in = sine(1.0f, 0.5f, 1.8f, 0.4f, 0.6f);
        const std::vector<float> out = limited(limiter, in, buffer);
        EXPECT_LE(peakOf(out, 0, out.size()), 0.9f);
        EXPECT_GT(peakOf(out, 3300, 4700), 0.85f);  // held near the ceiling, not squashed
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + 3000, in.begin()));
        EXPECT_TRUE(std::equal(out.begin() + 6000, out.end(), in.begin() + 6000));
        EXPECT_EQ(limiter.gain(), 1.0f);
    }
}

TEST(Limiter, TheGainGlidesRatherThanJumps) {
    // A steady level shows the gain: it never steps by more than the attack
    // allows, it is down before the loud frames arrive, and it rises back
    // over the release time.
    Limiter limiter(kRate, 1, 0.9f, 0.005f, 0.05f);
    std::vector<float> in(4000, 0.5f);
    std::fill(in.begin() + 1000, in.begin() + 1400, 1.8f);
    const std::vector<float> out = limited(limiter, in, in.size());
    const float attackStep = 1.0f / (0.005f * kRate);
    for (std::size_t i = 1; i < out.size(); ++i)
        ASSERT_LE(std::abs(out[i] / in[i] - out[i - 1] / in[i - 1]), attackStep + 1e-6f) << i;
    EXPECT_NEAR(out[1000] / in[1000], 0.5f, 1e-5f);  // the loud part's gain from its first frame
    EXPECT_NEAR(out[990] / in[990], 0.75f, 1e-5f);   // halfway down 1.25 ms before
    EXPECT_EQ(out[970], 0.5f);                       // untouched before that
    EXPECT_NEAR(out[1399], 0.9f, 1e-5f);
    EXPECT_NEAR(out[1500] / in[1500], 0.75f, 0.01f);  // halfway back 12.5 ms after
    EXPECT_EQ(out[1700], 0.5f);                       // back by the end of the release
}

TEST(Limiter, TheChannelsOfAFrameShareOneGain) {
    Limiter limiter(kRate, 2, 0.9f);
    const std::vector<float> left = sine(0.5f, 0.3f, 1.5f, 0.1f, 0.3f);
    std::vector<float> in;
    for (float s : left) in.insert(in.end(), {s, 0.2f * s});
    const std::vector<float> out = limited(limiter, in, 512);
    EXPECT_LE(peakOf(out, 0, out.size()), 0.9f);
    for (std::size_t i = 0; i < out.size(); i += 2) ASSERT_NEAR(out[i + 1], 0.2f * out[i], 1e-6f) << i;
}

}  // namespace
}  // namespace dj
