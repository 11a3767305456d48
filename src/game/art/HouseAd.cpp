/*
 * Paints the game's own advertisement out of rounded rectangles, circles and text, as a banner or
 * as a full-screen video. Nothing here remembers the last frame: motion comes from the time passed
 * in, so the same time gives the same picture. Each routine paints back to front, so the order of
 * the calls is the layering. Banner sizes are fractions of the banner's height, video sizes mostly
 * fractions of one portrait unit. The wording is gathered beforehand into the texts, where the two
 * countdown lines keep their "%s" until a video frame fills in the seconds.
 */
#include "game/art/HouseAd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/services/PortraitLayout.h"
#include "game/art/FittedText.h"
#include "game/core/TranslationKeys.h"
#include "game/core/TranslatorManager.h"

namespace dj {
namespace {

constexpr float kPi = 3.14159265f;
constexpr Color kNight = Color::rgb(0x23265C);
constexpr Color kGold = Color::rgb(0xFFD23F);
constexpr Color kMint = Color::rgb(0x6FD3A5);
constexpr Color kMintTop = Color::rgb(0xA8F2CC);

void circle(RenderBackend& target, Vec2 center, float radius, Color color) {
    target.fillRoundedRect(PixelRect::centered(center, {radius * 2.0f, radius * 2.0f}), radius, color);
}

// The game's round orange hero, `size` pixels across, looking to the right.
void drawHero(RenderBackend& target, Vec2 center, float size) {
    // The same shape in a darker orange, 4% of the size lower, so that only a shaded rim shows
    // below the body painted over it.
    target.fillRoundedRect(PixelRect::centered(center + Vec2{0.0f, size * 0.04f}, {size, size * 0.92f}),
                           size * 0.32f, Color::rgb(0xD9652A));
    target.fillRoundedRect(PixelRect::centered(center, {size, size * 0.92f}), size * 0.32f,
                           Color::rgb(0xFF8A3D));
    // The side mirrors the eyes and cheeks about the centre, but the pupils' offset is not
    // mirrored: both shift right, which turns the gaze that way.
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 eye = center + Vec2{side * size * 0.19f, -size * 0.1f};
        circle(target, eye, size * 0.13f, Color::rgb(0xFFFFFF));
        circle(target, eye + Vec2{size * 0.04f, size * 0.01f}, size * 0.065f, Color::rgb(0x1B1B2F));
        circle(target, center + Vec2{side * size * 0.31f, size * 0.12f}, size * 0.07f,
               Color::rgb(0xFF5F86, 0.55f));
    }
    target.fillRoundedRect(
        PixelRect::centered(center + Vec2{size * 0.02f, size * 0.17f}, {size * 0.2f, size * 0.08f}),
        size * 0.04f, Color::rgb(0x5A1E12));
}

void drawPlatform(RenderBackend& target, Vec2 center, Vec2 size) {
    target.fillRoundedRect(PixelRect::centered(center, size), size.y * 0.5f, kMint);
    // The highlight reaches from 0.375 to 0.025 of the height above the centre, so it stays within
    // the platform's upper half.
    target.fillRoundedRect(
        PixelRect::centered(center - Vec2{0.0f, size.y * 0.2f}, {size.x * 0.92f, size.y * 0.35f}),
        size.y * 0.18f, kMintTop);
}

TextStyle style(const char* font, float pixels, Color color, TextAlign align = TextAlign::Center) {
    TextStyle s;
    s.font = font;
    s.pixelSize = pixels;
    s.color = color;
    s.align = align;
    return s;
}

// Replaces the first "%s" only, and returns a text without one unchanged. The text is taken by
// value, so the stored wording can be filled again with another number on the next frame.
std::string filled(std::string text, const std::string& with) {
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, with);
    return text;
}

}  // namespace

HouseAdTexts HouseAdTexts::from(World& world) {
    const auto text = [&](std::string_view key) { return TranslatorManager::Text(world, key); };
    // The values follow the order in which the struct declares its fields. All are strings, so a
    // swapped pair would still compile and show the wrong wording.
    return {text(textid::AdPlay),         filled(text(textid::AdBannerTitle), text(textid::GameTitle)),
            text(textid::AdBannerBody),   text(textid::AdBadge),
            text(textid::AdVideoTagline), text(textid::AdPlayFree),
            text(textid::AdRewardIn),     text(textid::AdEndsIn),
            text(textid::AdSkip)};
}

void HouseAd::drawBanner(RenderBackend& target, const PixelRect& rect, double time) {
    const float h = rect.h;
    target.fillRoundedRect(rect, h * 0.16f, kNight);
    target.fillRoundedRect({rect.x + h * 0.04f, rect.y + h * 0.04f, rect.w - h * 0.08f, h * 0.42f}, h * 0.14f,
                           Color::rgb(0x30347A));

    // One bob takes about 1.26 seconds and moves 4% of the height each way. Even at its lowest the
    // hero ends at 0.77 of the height, above the platform's top at 0.80.
    const float bob = static_cast<float>(std::sin(time * 5.0)) * h * 0.04f;
    const Vec2 hero{rect.x + h * 0.58f, rect.y + h * 0.45f + bob};
    drawPlatform(target, {hero.x, rect.y + h * 0.86f}, {h * 0.8f, h * 0.12f});
    drawHero(target, hero, h * 0.56f);

    const PixelRect button{rect.x + rect.w - h * 1.45f, rect.y + h * 0.25f, h * 1.3f, h * 0.5f};
    target.fillRoundedRect(button, button.h * 0.5f, kGold);
    fittedText(target, texts.play, button.center(), style("title", h * 0.26f, kNight), button.w * 0.8f);

    const float left = rect.x + h * 1.12f;
    // What is left between hero and button, less a gap. A 600 by 100 banner has its button at 455
    // and its texts at 112, which leaves 455 - 112 - 15 = 328.
    const float room = button.x - left - h * 0.15f;
    fittedText(target, texts.bannerTitle, {left, rect.y + h * 0.36f},
               style("title", h * 0.27f, Color::rgb(0xFFFFFF), TextAlign::Left), room);
    fittedText(target, texts.bannerBody, {left, rect.y + h * 0.7f},
               style("body", h * 0.2f, Color::rgb(0xB9C0FF), TextAlign::Left), room);

    // The badge grows with its word, up to the width of the hero's stand.
    const TextStyle badgeStyle = style("body", h * 0.14f, kNight);
    const float badgeWidth =
        std::clamp(target.measureText(texts.badge, badgeStyle).x + h * 0.12f, h * 0.3f, h * 1.1f);
    const PixelRect badge{rect.x + h * 0.06f, rect.y + h * 0.06f, badgeWidth, h * 0.2f};
    target.fillRoundedRect(badge, h * 0.05f, Color::rgb(0xFFFFFF, 0.85f));
    fittedText(target, texts.badge, badge.center(), badgeStyle, badgeWidth - h * 0.06f);
}

void HouseAd::drawVideo(RenderBackend& target, double elapsed, double length, double remaining, bool rewarded,
                        const PixelRect& skip) {
    const float w = static_cast<float>(target.width()), h = static_cast<float>(target.height());
    const float unit = portraitUnit({w, h});
    const float t = static_cast<float>(elapsed);

    // A night sky, lighter towards the bottom, with twinkling stars.
    const Color top = Color::rgb(0x161842), bottom = Color::rgb(0x3D4394);
    constexpr int kBands = 48;
    for (int i = 0; i < kBands; ++i) {
        // Dividing by 47 rather than 48 makes the first band exactly the top colour and the last
        // exactly the bottom one.
        const float k = i / (kBands - 1.0f);
        const Color c{top.r + (bottom.r - top.r) * k, top.g + (bottom.g - top.g) * k,
                      top.b + (bottom.b - top.b) * k, 1.0f};
        // The extra pixel overlaps the next band, so no seam shows when the height does not divide
        // evenly by 48.
        target.fillRect({0.0f, h * i / kBands, w, h / kBands + 1.0f}, c);
    }
    for (int i = 0; i < 24; ++i) {
        // Positions depend on the index alone, so stars stay put between frames while their glow
        // changes. Star 2 lands at 0.236 of the width and, from 0.984 wrapped at 0.7, at 0.284 of
        // the height; no star's centre lies lower than 70%.
        const float x = std::fmod(i * 0.618034f, 1.0f) * w;
        const float y = std::fmod(i * 0.381966f + i * 0.11f, 0.7f) * h;
        const float glow = 0.45f + 0.35f * std::sin(t * 3.0f + i);
        circle(target, {x, y}, unit * 0.006f, Color::rgb(0xFFFFFF, glow));
    }

    // Drifting platforms and the hero hopping on the middle one.
    const Vec2 platformSize{unit * 0.3f, unit * 0.05f};
    Vec2 middle;
    for (int i = 0; i < 3; ++i) {
        // The platforms stand at 0.80, 0.64 and 0.48 of the height, and the 2.1 added per index
        // puts their swings about a third of a cycle apart.
        const Vec2 c{w * 0.5f + std::sin(t * 1.4f + i * 2.1f) * unit * 0.22f, h * (0.8f - i * 0.16f)};
        drawPlatform(target, c, platformSize);
        if (i == 1) middle = c;
    }
    // The absolute value turns the wave into bounces of 0.9 seconds: on the platform at 0 and 0.9,
    // highest at 0.45.
    const float hop = std::fabs(std::sin(t * kPi / 0.9f));
    const float hero = unit * 0.16f;
    // 0.46 is half the body's height of 0.92, so with no hop the hero rests exactly on the
    // platform's top edge. Drawing it after the loop keeps it in front of all three platforms.
    drawHero(target, {middle.x, middle.y - platformSize.y * 0.5f - hero * 0.46f - hop * h * 0.12f}, hero);

    TextStyle title = style("title", unit * 0.15f, kGold);
    title.outline = unit * 0.008f;
    title.outlineColor = kNight;
    target.drawText("Driftjump", {w * 0.5f, h * 0.2f}, title);
    fittedText(target, texts.tagline, {w * 0.5f, h * 0.27f},
               style("body", unit * 0.05f, Color::rgb(0xFFFFFF)), unit * 0.9f);

    const PixelRect cta = PixelRect::centered({w * 0.5f, h * 0.91f}, {unit * 0.62f, unit * 0.13f});
    target.fillRoundedRect(cta, cta.h * 0.5f, kGold);
    fittedText(target, texts.playFree, cta.center(), style("title", unit * 0.06f, kNight), cta.w * 0.85f);

    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only at the end. The tiny subtraction
    // stops a rounding error just above 3 from reading 4.
    const int seconds = static_cast<int>(std::ceil(remaining - 1e-9));
    const std::string countdown = filled(rewarded ? texts.rewardIn : texts.endsIn, std::to_string(seconds));
    // Wide enough for the longest wording, short of the skip button.
    const PixelRect pill{unit * 0.04f, skip.y, unit * 0.5f, skip.h};
    target.fillRoundedRect(pill, pill.h * 0.5f, Color::rgb(0x000000, 0.45f));
    fittedText(target, countdown, pill.center(), style("body", unit * 0.042f, Color::rgb(0xFFFFFF)),
               pill.w * 0.85f);

    target.fillRoundedRect(skip, skip.h * 0.5f, Color::rgb(0xFFFFFF, 0.92f));
    fittedText(target, texts.skip, skip.center(), style("title", unit * 0.045f, kNight), skip.w * 0.92f);

    const float bar = std::max(4.0f, unit * 0.012f);
    // A length of zero or less counts as finished, which avoids the division, and the clamp keeps
    // the bar on the screen when the elapsed time overruns the length.
    const float done = length > 0.0 ? static_cast<float>(std::clamp(elapsed / length, 0.0, 1.0)) : 1.0f;
    target.fillRect({0.0f, h - bar, w, bar}, Color::rgb(0xFFFFFF, 0.2f));
    target.fillRect({0.0f, h - bar, w * done, bar}, kGold);
}

}  // namespace dj
