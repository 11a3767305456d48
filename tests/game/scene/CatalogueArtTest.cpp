// The art of the characters and the level worlds, rasterised by the software
// renderer as the game draws it: every drawing the catalogue names exists,
// every character stands on the bottom of its picture, and every drifting
// platform stands out from its own world's sky wherever it drifts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backends/sdl/SdlRenderBackend.h"
#include "engine/device/Log.h"
#include "game/art/GameFonts.h"
#include "game/core/Tuning.h"
#include "game/scene/Catalogue.h"

namespace dj {
namespace {

// ---------------------------------------------------------------- colour difference

struct Lab {
    double l, a, b;
};

double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab toLab(Color c) {
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    // sRGB to XYZ (D65), relative to the white point.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// CIEDE2000: how different two colours look, about 1 at the smallest visible
// difference.
double deltaE(const Lab& p, const Lab& q) {
    constexpr double kPi = 3.14159265358979323846;
    const auto deg = [](double r) { return r * 180.0 / kPi; };
    const auto rad = [](double d) { return d * kPi / 180.0; };
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean = (c1 + c2) / 2.0;
    const double g = 0.5 * (1.0 - std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + std::pow(25.0, 7))));
    const double a1 = p.a * (1.0 + g), a2 = q.a * (1.0 + g);
    const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
    const auto hue = [&](double b, double a) {
        if (a == 0.0 && b == 0.0) return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.l - p.l, dC = cp2 - cp1;
    double dh = 0.0;
    if (cp1 * cp2 != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0) dh -= 360.0;
        if (dh < -180.0) dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2.0));
    const double lMean = (p.l + q.l) / 2.0, cpMean = (cp1 + cp2) / 2.0;
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0.0) {
        if (std::abs(h1 - h2) <= 180.0)
            hMean /= 2.0;
        else
            hMean = h1 + h2 < 360.0 ? (hMean + 360.0) / 2.0 : (hMean - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(rad(hMean - 30.0)) + 0.24 * std::cos(rad(2.0 * hMean)) +
                     0.32 * std::cos(rad(3.0 * hMean + 6.0)) - 0.20 * std::cos(rad(4.0 * hMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2));
    const double rc = 2.0 * std::sqrt(std::pow(cpMean, 7) / (std::pow(cpMean, 7) + std::pow(25.0, 7)));
    const double sl = 1.0 + 0.015 * std::pow(lMean - 50.0, 2) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2));
    const double sc = 1.0 + 0.045 * cpMean, sh = 1.0 + 0.015 * cpMean * t;
    const double rt = -std::sin(rad(2.0 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

TEST(ColourDifference, MatchesPublishedPairs) {
    // From Sharma, Wu and Dalal's test data for CIEDE2000.
    EXPECT_NEAR(deltaE({50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}), 2.0425, 1e-4);
    EXPECT_NEAR(deltaE({50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}), 27.1492, 1e-4);
    EXPECT_NEAR(deltaE({2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}), 0.9082, 1e-4);
}

// ---------------------------------------------------------------- drawing the art

class ArtFixture : public ::testing::Test {
  protected:
    // The drawing `sprite` at `w` x `h` pixels, over `clear`.
    Image draw(const std::string& sprite, int w, int h, Color clear) {
        auto target = SdlRenderBackend::offscreen(
            w, h, SdlRenderBackend::Settings::fromAssets(DRIFTJUMP_TEST_ASSETS_DIR, gameFonts(), &log));
        target->beginFrame(clear);
        target->drawSprite(sprite, {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)});
        Image image = target->capture();
        target->endFrame();
        return image;
    }

    // The pixels the drawing covers (the same over black and over white),
    // with its colour; the rest are left out.
    struct Covered {
        int width = 0, height = 0;
        std::vector<bool> covered;
        std::vector<Color> color;
        bool at(int x, int y) const { return covered[static_cast<std::size_t>(y * width + x)]; }
    };
    Covered cover(const std::string& sprite, int w, int h) {
        const Image black = draw(sprite, w, h, Color::rgb(0x000000));
        const Image white = draw(sprite, w, h, Color::rgb(0xffffff));
        Covered c{w, h, {}, {}};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color p = black.pixel(x, y), q = white.pixel(x, y);
                c.covered.push_back(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 0.06f);
                c.color.push_back(p);
            }
        return c;
    }

    Log log;
    void SetUp() override { log.quiet = true; }
};

TEST_F(ArtFixture, EveryDrawingTheCatalogueNamesExists) {
    std::set<std::string> names;
    for (const CharacterEntry& c : characters()) names.insert({c.idle, c.blink, c.jump});
    for (const LevelWorld& w : levelWorlds()) {
        names.insert({w.background, w.ground, w.startPlatform, w.splash, w.card});
        for (const PlatformArt& p : w.platforms) names.insert(p.sprite);
    }
    auto target = SdlRenderBackend::offscreen(
        64, 64, SdlRenderBackend::Settings::fromAssets(DRIFTJUMP_TEST_ASSETS_DIR, gameFonts(), &log));
    for (const std::string& name : names) {
        target->texture(name, 64, 64);
        EXPECT_TRUE(target->hasArt(name)) << name;
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines().back().text);
}

TEST_F(ArtFixture, TheCatalogueHoldsThirtyCharactersAndTenWorldsInNumberOrder) {
    ASSERT_EQ(characters().size(), 30u);
    ASSERT_EQ(levelWorlds().size(), 10u);
    for (std::size_t i = 0; i < characters().size(); ++i)
        EXPECT_EQ(characters()[i].name, "Character_" + std::to_string(i + 1));
    for (std::size_t i = 0; i < levelWorlds().size(); ++i) {
        EXPECT_EQ(levelWorlds()[i].name, "Level_" + std::to_string(i + 1));
        EXPECT_FALSE(levelWorlds()[i].platforms.empty());
        for (const PlatformArt& p : levelWorlds()[i].platforms)
            EXPECT_EQ(p.name.rfind("Platform", 0), 0u) << p.name;
    }
}

// Each look of each character stands on the bottom of its picture, where the
// scene puts the player's feet, and fills most of its width, so that no figure
// floats over its platform or looks small beside the others.
TEST_F(ArtFixture, EveryCharacterStandsOnTheBottomOfItsPicture) {
    constexpr int kSize = 100;
    for (const CharacterEntry& c : characters())
        for (const std::string& look : {c.idle, c.blink, c.jump}) {
            const Covered art = cover(look, kSize, kSize);
            int lowest = -1, left = kSize, right = -1;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    if (art.at(x, y)) {
                        lowest = y;
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            EXPECT_GE(lowest, 92) << look;
            EXPECT_GE(right - left, 60) << look;
        }
}

// ---------------------------------------------------------------- platforms against their sky

// A drifting platform stands out from its world's backdrop behind it, and
// from the sky beside the backdrop, wherever it drifts: its colour (the mean
// of its slab, where the player lands) differs from the mean colour of every
// patch of backdrop of its size by at least kLeast (CIEDE2000).
constexpr double kLeast = 20.0;

TEST_F(ArtFixture, EveryPlatformStandsOutFromItsWorldsSkyWhereverItDrifts) {
    constexpr float kPixelsPerUnit = 40.0f;
    const int bw = static_cast<int>(tuning::kBackgroundSize.x * kPixelsPerUnit);
    const int bh = static_cast<int>(tuning::kBackgroundSize.y * kPixelsPerUnit);
    const int pw = static_cast<int>(tuning::kPlatformSprite.x * kPixelsPerUnit);
    const int ph = static_cast<int>(tuning::kPlatformSprite.y * kPixelsPerUnit);
    double least = 1e9;
    for (const LevelWorld& w : levelWorlds()) {
        const Image backdrop = draw(w.background, bw, bh, w.sky);
        // The mean colour of each platform-sized patch, a fifth of a platform apart.
        std::vector<Lab> patches{toLab(w.sky)};
        for (int y = 0; y + ph <= bh; y += ph / 5)
            for (int x = 0; x + pw <= bw; x += pw / 5) {
                double r = 0, g = 0, b = 0;
                for (int v = y; v < y + ph; ++v)
                    for (int u = x; u < x + pw; ++u) {
                        const Color p = backdrop.pixel(u, v);
                        r += p.r, g += p.g, b += p.b;
                    }
                const double n = pw * ph;
                patches.push_back(toLab(
                    {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1.0f}));
            }
        for (const PlatformArt& p : w.platforms) {
            // The slab: 12 to 46 of the drawing's 75 rows, 12 to 178 of its 190 columns.
            const Covered art = cover(p.sprite, 190, 75);
            double r = 0, g = 0, b = 0, n = 0;
            for (int y = 12; y < 46; ++y)
                for (int x = 12; x < 178; ++x)
                    if (art.at(x, y)) {
                        const Color c = art.color[static_cast<std::size_t>(y * 190 + x)];
                        r += c.r, g += c.g, b += c.b, ++n;
                    }
            ASSERT_GT(n, 0.5 * 34 * 166) << p.sprite;
            const Lab colour = toLab(
                {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1.0f});
            double nearest = 1e9;
            for (const Lab& patch : patches) nearest = std::min(nearest, deltaE(colour, patch));
            std::printf("%-8s %-36s least difference %5.1f\n", w.name.c_str(), p.sprite.c_str(), nearest);
            EXPECT_GE(nearest, kLeast) << p.sprite << " against " << w.background;
            least = std::min(least, nearest);
        }
    }
    std::printf("least difference of any platform from its sky: %.1f\n", least);
}

}  // namespace
}  // namespace dj
