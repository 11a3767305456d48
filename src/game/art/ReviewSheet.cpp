/*
 * Paints the rating sheet over a dimmed screen. The view passed in decides where the card, stars
 * and buttons lie, how many stars are lit and how dark the shade is; the sheet itself holds only
 * its texts. Sizes and gaps inside the card are mostly fractions of its width. The two star
 * pictures are built as SVG text and registered with the backend on the first draw that finds them
 * absent, and later draws use them by name.
 */
#include "game/art/ReviewSheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/art/FittedText.h"
#include "game/core/TranslationKeys.h"
#include "game/core/TranslatorManager.h"

namespace dj {
namespace {

constexpr Color kInk = Color::rgb(0x1f1f1f);
constexpr Color kMuted = Color::rgb(0x5f6368);
constexpr Color kAccent = Color::rgb(0x01875f);

// A five-pointed star as SVG, for the sheet's own rating stars.
std::string starSvg(const char* fill) {
    std::string points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first
        // angle points up, since y grows downwards: corner 0 is at (50, 6), corner 1 at about
        // (61.2, 36.6).
        const double a = -3.14159265358979 / 2.0 + i * 3.14159265358979 / 5.0;
        const double r = i % 2 == 0 ? 46.0 : 19.0;
        points += std::to_string(50.0 + r * std::cos(a)) + "," + std::to_string(52.0 + r * std::sin(a)) + " ";
    }
    // The outline has the fill's colour and round joins, so it softens the star's tips and widens
    // it by 3 units all round.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
           "<polygon points=\"" +
           points + "\" fill=\"" + fill + "\" stroke=\"" + fill +
           "\" stroke-width=\"6\" stroke-linejoin=\"round\"/></svg>";
}

TextStyle style(const char* font, float pixels, Color color, TextAlign align = TextAlign::Left) {
    TextStyle s;
    s.font = font;
    s.pixelSize = pixels;
    s.color = color;
    s.align = align;
    return s;
}

}  // namespace

ReviewSheetTexts ReviewSheetTexts::from(World& world) {
    // In the order of the struct's fields, which are all strings: a swap would compile unnoticed.
    return {TranslatorManager::Text(world, textid::ReviewRateApp),
            TranslatorManager::Text(world, textid::ReviewTellOthers),
            TranslatorManager::Text(world, textid::ReviewNotNow),
            TranslatorManager::Text(world, textid::ReviewSubmit)};
}

void ReviewSheet::drawSheet(RenderBackend& target, const ReviewSheetView& v) {
    // Both stars are always defined together, so finding the first one vouches for the second.
    if (!target.hasArt("review/star_on")) {
        target.defineSvg("review/star_on", starSvg("#01875f"));
        target.defineSvg("review/star_off", starSvg("#dadce0"));
    }
    target.fillRect(v.screen, Color::rgb(0x000000, 0.45f * v.shade));

    const PixelRect& card = v.card;
    const float unit = card.w;
    const float radius = unit * 0.05f;
    // Rounded at the top only: the lower corners run off the screen's edge.
    target.fillRoundedRect({card.x, card.y, card.w, card.h + radius * 2.0f}, radius, Color::rgb(0xffffff));
    target.fillRoundedRect(
        PixelRect::centered({card.center().x, card.y + unit * 0.03f}, {unit * 0.1f, unit * 0.012f}),
        unit * 0.006f, Color::rgb(0xc4c7c5));

    // The app's icon and name, as the store lists it.
    const float icon = unit * 0.15f;
    const PixelRect iconRect{card.x + unit * 0.07f, card.y + unit * 0.08f, icon, icon};
    // One pixel larger than the icon on each side, so it shows as a thin grey border once the
    // sprite covers it.
    target.fillRoundedRect({iconRect.x - 1.0f, iconRect.y - 1.0f, icon + 2.0f, icon + 2.0f}, icon * 0.24f,
                           Color::rgb(0xe0e0e0));
    target.drawSprite("icons/app_icon_small", iconRect);
    const float textX = iconRect.x + icon + unit * 0.04f;
    target.drawText("Driftjump", {textX, iconRect.y + icon * 0.32f}, style("body", unit * 0.05f, kInk));
    // The room ends at the same 7% margin as on the left: on a card 400 wide the text starts at
    // 104 and may take 268.
    fittedText(target, texts.rateApp, {textX, iconRect.y + icon * 0.74f},
               style("body", unit * 0.036f, kMuted), card.x + card.w - unit * 0.07f - textX);
    fittedText(target, texts.tellOthers, {card.center().x, card.y + unit * 0.31f},
               style("body", unit * 0.036f, kMuted, TextAlign::Center), unit * 0.86f);

    for (std::size_t i = 0; i < v.stars.size(); ++i) {
        // A rating of 3 lights stars 0, 1 and 2; a rating of 0 lights none.
        const bool on = static_cast<int>(i) < v.rating;
        target.drawSprite(on ? "review/star_on" : "review/star_off", v.stars[i]);
    }

    const float pill = v.submit.h * 0.5f;
    fittedText(target, texts.notNow, v.notNow.center(),
               style("body", unit * 0.04f, kAccent, TextAlign::Center), v.notNow.w * 0.9f);
    // Without a rating the button is painted greyed out. This affects its look only; taps are not
    // handled here.
    const bool usable = v.rating > 0;
    target.fillRoundedRect(v.submit, pill, usable ? kAccent : Color::rgb(0x1f1f1f, 0.12f));
    fittedText(target, texts.submit, v.submit.center(),
               style("body", unit * 0.04f, usable ? Color::rgb(0xffffff) : Color::rgb(0x1f1f1f, 0.38f),
                     TextAlign::Center),
               v.submit.w * 0.9f);
}

}  // namespace dj
