#include "devscenes/GallerySounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace dj {
namespace {

float peakOf(const ClipPtr& clip) {
    int peak = 0;
    for (std::int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32768.0f;
}

// The mixer adds the looping theme and a button's pop at volume 1; the pop
// can come at any moment, so its loudest sample can fall on the theme's.
TEST(GallerySounds, AButtonsPopOnTheThemeStaysUnderFullScale) {
    const GallerySounds& sounds = GallerySounds::get();
    const float loudest = peakOf(sounds.theme) + peakOf(sounds.pop);
    EXPECT_LT(loudest, 0.95f) << "theme " << peakOf(sounds.theme) << ", pop " << peakOf(sounds.pop);
    EXPECT_GT(loudest, 0.8f);
}

}  // namespace
}  // namespace dj
