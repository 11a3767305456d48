#include "engine/audio/Ducker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace dj {
namespace {

float dB(float gain) {
    return 20.0f * std::log10(gain);
}

// Down by the depth over the attack, held for as long as the effect, back
// over the release, each glide straight in decibels.
TEST(Ducker, DipsWhileAnEffectSoundsAndSwellsBackAfter) {
    Ducker d(6.0f, 0.01f, 0.3f);
    EXPECT_FLOAT_EQ(d.gain(), 1.0f);
    d.hold(0.5);
    EXPECT_NEAR(dB(d.gainAfter(0.005)), -3.0f, 0.01f);
    d.advance(0.02);
    EXPECT_NEAR(dB(d.gain()), -6.0f, 0.01f);
    d.advance(0.47);
    EXPECT_NEAR(dB(d.gain()), -6.0f, 0.01f);  // still held at 0.49 s
    d.advance(0.16);                          // 0.15 s into the release
    EXPECT_NEAR(dB(d.gain()), -3.0f, 0.01f);
    d.advance(0.2);
    EXPECT_FLOAT_EQ(d.gain(), 1.0f);
}

// Effects that overlap hold it down until the last of them ends; one that
// starts mid-release takes it down from where it stands, not from 1 or from
// the floor.
TEST(Ducker, OverlapsHoldUntilTheLastEndsAndAGlideTurnsBackWhereItIs) {
    Ducker d(6.0f, 0.01f, 0.3f);
    d.hold(0.2);
    d.advance(0.1);
    d.hold(0.05);  // ends before the first: changes nothing
    d.hold(0.3);   // ends after it, at 0.4 s
    d.advance(0.25);
    EXPECT_NEAR(dB(d.gain()), -6.0f, 0.01f);
    d.advance(0.1);  // 0.05 s into the release: -5 dB
    EXPECT_NEAR(dB(d.gain()), -5.0f, 0.01f);
    d.hold(1.0);
    EXPECT_NEAR(dB(d.gainAfter(0.005)), -6.0f, 0.01f);  // 1 dB down takes under 2 ms
    EXPECT_NEAR(dB(d.gainAfter(0.001)), -5.6f, 0.01f);
}

// A mixer applies it to a buffer in parts (a looping clip wraps): each part
// from its place in the buffer gets the gains of one pass over the whole.
TEST(Ducker, AppliedInPartsItScalesAsInOnePass) {
    Ducker d(6.0f, 0.01f, 0.3f);
    d.hold(0.05);
    const int rate = 1000;
    std::vector<float> whole(2 * 200, 1.0f), parts = whole;
    d.apply(whole.data(), 200, 2, rate);
    d.apply(parts.data(), 70, 2, rate);
    d.apply(parts.data() + 140, 130, 2, rate, 0.07);
    for (std::size_t i = 0; i < whole.size(); ++i) ASSERT_FLOAT_EQ(parts[i], whole[i]) << i;
    EXPECT_FLOAT_EQ(whole[0], 1.0f);
    EXPECT_NEAR(dB(whole[2 * 30]), -6.0f, 0.01f);
    EXPECT_NEAR(dB(whole[2 * 199]), -6.0f + 20.0f * 0.149f, 0.05f);
    d.advance(0.2);
    EXPECT_NEAR(d.gain(), whole[2 * 199], 0.01f);
}

}  // namespace
}  // namespace dj
