/*
 * Drives the house ad's drawing into a RecordingRenderer and judges it by the calls recorded
 * there: their operation, rectangle, colour and text. The banner strip and the skip button's
 * rectangle come from LocalAdService, so the art is measured against the service's own layout.
 * Times are passed in by hand, so no clock decides what is drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/RecordingRenderer.h"
#include "engine/services/LocalAdService.h"
#include "game/art/HouseAd.h"

namespace dj {
namespace {

// The house banner is drawn over the game, so not a pixel of it may leave its strip.
TEST(HouseAd, TheBannerStaysInsideItsStrip) {
    for (const Vec2 size : {Vec2{1080.0f, 1920.0f}, Vec2{540.0f, 960.0f}, Vec2{1440.0f, 1920.0f}}) {
        RecordingRenderer screen(static_cast<int>(size.x), static_cast<int>(size.y));
        const PixelRect strip = LocalAdService::bannerRect(screen.size(), BannerPosition::BottomCenter);
        HouseAd art;
        // Long words, as some languages have them.
        art.texts.play = "SPIELEN";
        art.texts.bannerTitle = "Driftjump \u2014 hyppää ylemmäs!";
        art.texts.bannerBody = "Kostenlos. Tippe und probier es aus!";
        art.texts.badge = "Advertentie";
        for (const double time : {0.0, 0.7, 3.1}) {
            screen.beginFrame({});
            art.drawBanner(screen, strip, time);
            ASSERT_GT(screen.calls().size(), 1u);
            for (const auto& call : screen.calls()) {
                if (call.op == "clear") continue;
                // Two opposite corners are enough for upright rectangles. They are taken half a
                // pixel inwards so that a call may share the strip's edge: one that spans 0 to 100
                // is tested at 0.5 and 99.5.
                EXPECT_TRUE(
                    strip.contains({call.rect.x + 0.5f, call.rect.y + 0.5f}) &&
                    strip.contains({call.rect.x + call.rect.w - 0.5f, call.rect.y + call.rect.h - 0.5f}))
                    << call.op << " " << call.name << " leaves the strip at " << size.x << "x" << size.y;
            }
        }
    }
}

TEST(HouseAd, AVideoCoversTheWholeScreenWithItsCountdown) {
    RecordingRenderer screen(1080, 1920);
    screen.beginFrame({});
    HouseAd art;
    art.texts.rewardIn = "Reward in %s";
    art.drawVideo(screen, 1.0, 5.0, 4.0, true, LocalAdService::skipRect(screen.size()));
    // Full-width fills, each starting where the one above ends, down to the bottom.
    float covered = 0.0f;
    // Calls are walked in the order drawn, and a gap stops the count: with 800 covered, an opaque
    // fill from 700 to 1920 extends it to 1920, while one that starts at 900 is passed over.
    for (const auto& fill : screen.callsOf("fill"))
        if (fill.rect.x <= 0.0f && fill.rect.w >= 1080.0f && fill.rect.y <= covered && fill.color.a == 1.0f)
            covered = std::max(covered, fill.rect.y + fill.rect.h);
    EXPECT_GE(covered, 1920.0f);
    bool countdown = false;
    for (const auto& text : screen.callsOf("text")) countdown = countdown || text.name == "Reward in 4";
    EXPECT_TRUE(countdown);
}

}  // namespace
}  // namespace dj
