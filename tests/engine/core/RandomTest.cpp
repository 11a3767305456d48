#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <random>
#include <utility>

#include "engine/core/Random.h"

namespace dj::testing {
namespace {

// The first draws of seed 42, worked out by hand from the mt19937_64 output:
// the same with any standard library, so a seeded run replays everywhere.
TEST(RandomTest, ASeedGivesTheSameDrawsWithAnyStandardLibrary) {
    Random random(42);
    for (const int expected : {5, 4, 5, 1, 6, 1, 4, 3, 2, 3}) EXPECT_EQ(random.range(1, 6), expected);
    for (const int expected : {12, 523, 685, 637, 826}) EXPECT_EQ(random.range(0, 999), expected);
    for (const int expected : {1914260423, 1087565221, -219403785})
        EXPECT_EQ(random.range(INT_MIN, INT_MAX), expected);
    for (const float expected :
         {-5.438364028930664f, -5.224865913391113f, 2.971231460571289f, -4.208178520202637f})
        EXPECT_EQ(random.range(-6.0f, 6.0f), expected);
    for (const float expected : {0.4252548813819885f, 0.10004693269729614f, 0.14391404390335083f})
        EXPECT_EQ(random.value(), expected);

    // Wide ranges use all 64 bits of each output.
    Random wide(9);
    for (const int expected : {518519101, 499607063, 874470329})
        EXPECT_EQ(wide.range(0, 999999999), expected);
    long long sum = 0;
    for (int i = 3; i < 1000; ++i) sum += wide.range(0, 999999999);
    EXPECT_EQ(sum + 518519101 + 499607063 + 874470329, 487200490899);

    random.seed(42);
    EXPECT_EQ(random.range(1, 6), 5) << "seeding again starts the sequence again";
    Random a(7), b(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

#ifdef __GLIBCXX__
// The draws are those of libstdc++'s distributions, so runs recorded on the
// desktop before stay as they were.
TEST(RandomTest, DrawsAsLibstdcxxDoes) {
    Random ours(11);
    std::mt19937_64 engine(11);
    for (const auto& [lo, hi] : {std::pair{0, 1}, std::pair{1, 6}, std::pair{-1000, 1000},
                                 std::pair{0, 999999999}, std::pair{INT_MIN, INT_MAX}, std::pair{INT_MIN, 0}})
        for (int i = 0; i < 20000; ++i)
            ASSERT_EQ(ours.range(lo, hi), std::uniform_int_distribution<int>(lo, hi)(engine))
                << lo << ".." << hi;
}
#endif

TEST(RandomTest, RangesIncludeBothEnds) {
    Random random(7);
    struct Case {
        int lo, hi;  // as passed
        int min, max;
    };
    for (const Case c : {Case{1, 6, 1, 6}, Case{0, 1, 0, 1}, Case{-1, 1, -1, 1}, Case{6, 1, 1, 6},
                         Case{INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX},
                         Case{INT_MIN, INT_MIN + 1, INT_MIN, INT_MIN + 1}}) {
        bool sawMin = false, sawMax = false;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.range(c.lo, c.hi);
            ASSERT_GE(v, c.min) << c.lo << ".." << c.hi;
            ASSERT_LE(v, c.max) << c.lo << ".." << c.hi;
            sawMin |= v == c.min;
            sawMax |= v == c.max;
        }
        EXPECT_TRUE(sawMin && sawMax) << c.lo << ".." << c.hi;
    }
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(INT_MIN, INT_MIN), INT_MIN);
    EXPECT_EQ(random.range(INT_MAX, INT_MAX), INT_MAX);

    for (int i = 0; i < 2000; ++i) {
        const float f = random.range(-6.0f, 6.0f);
        ASSERT_GE(f, -6.0f);
        ASSERT_LE(f, 6.0f);
        const float g = random.range(6.0f, -6.0f);
        ASSERT_GE(g, -6.0f);
        ASSERT_LE(g, 6.0f);
    }
    EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
}

// Pearson's statistic over equal buckets; with 9 degrees of freedom it stays
// under 27.9 in 999 of 1000 fair samples.
template <std::size_t N>
double chiSquare(const std::array<int, N>& counts, int draws) {
    const double expected = static_cast<double>(draws) / N;
    double sum = 0.0;
    for (const int c : counts) sum += (c - expected) * (c - expected) / expected;
    return sum;
}

TEST(RandomTest, DrawsAreRoughlyUniform) {
    Random random(3);
    constexpr int kDraws = 100000;
    std::array<int, 10> small{}, wide{}, reals{};
    for (int i = 0; i < kDraws; ++i) {
        ++small[static_cast<std::size_t>(random.range(0, 9))];
        // 0..2^31 - 1 in ten bands: the high bits must be as even as the low ones.
        ++wide[static_cast<std::size_t>(random.range(0, INT_MAX) / (INT_MAX / 10 + 1))];
        ++reals[std::min<std::size_t>(static_cast<std::size_t>(random.value() * 10.0f), 9)];
    }
    EXPECT_LT(chiSquare(small, kDraws), 27.9);
    EXPECT_LT(chiSquare(wide, kDraws), 27.9);
    EXPECT_LT(chiSquare(reals, kDraws), 27.9);

    // The whole range of int falls as often below zero as above it.
    int negative = 0;
    for (int i = 0; i < kDraws; ++i) negative += random.range(INT_MIN, INT_MAX) < 0;
    EXPECT_NEAR(negative, kDraws / 2, 1000);
}

}  // namespace
}  // namespace dj::testing
