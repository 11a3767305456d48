/*
 * Checks that counts read from labels, added up or rounded from floats stop at the ends of the
 * 32-bit range and do not wrap.
 */
#include "game/core/Saturating.h"

#include <gtest/gtest.h>

namespace dj {
namespace {

TEST(Saturating, LabelsReadAsWholeNumbersHeldToTheRange) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Digits beyond the range are held to the nearer end, while text that is not wholly a number
    // counts as 0: "12a" gives 0, not 12.
    for (const Case& c :
         {Case{"0", 0}, Case{"40", 40}, Case{"-13", -13}, Case{"2147483647", kCountMax},
          Case{"2147483648", kCountMax}, Case{"99999999999999999999999", kCountMax},
          Case{"-2147483648", kCountMin}, Case{"-99999999999999999999", kCountMin}, Case{"", 0}, Case{"-", 0},
          Case{"+5", 0}, Case{"12a", 0}, Case{" 7", 0}, Case{"\xd9\xa3", 0}})
        EXPECT_EQ(labelCount(c.text), c.value) << c.text;
}

TEST(Saturating, SumsAndRoundingStopAtTheEnds) {
    EXPECT_EQ(addSaturated(kCountMax - 1, 1), kCountMax);
    EXPECT_EQ(addSaturated(kCountMax - 1, 5), kCountMax);
    EXPECT_EQ(addSaturated(kCountMin, -1), kCountMin);
    EXPECT_EQ(addSaturated(40, 5), 45);
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(roundedCount(2.5f), 2);
    EXPECT_EQ(roundedCount(3.5f), 4);
    EXPECT_EQ(roundedCount(1e20f), kCountMax);
    EXPECT_EQ(roundedCount(-1e20f), kCountMin);
}

}  // namespace
}  // namespace dj
