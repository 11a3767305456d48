/*
 * Turns a string into wrapped lines at a fitting font size, placed in target pixels. Drawing goes
 * through drawn, which reuses the last layout or gets a new one from layoutIn; layout and
 * preferredSize measure afresh. Text is measured in pixels but fitted in own units, so layoutIn
 * divides each measurement by pixelsPerUnit.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace dj::ui {

TextStyle Text::styleAt(float size, float pixelsPerUnit) const {
    TextStyle style;
    style.font = font;
    style.pixelSize = size * pixelsPerUnit;
    style.align = alignment;
    return style;
}

Text::Layout Text::layoutIn(RenderBackend* measurer, float width, float height, float pixelsPerUnit) const {
    Layout out;
    float size = fontSize;
    // Without a minimum this equals fontSize and the loop runs once; a minimum above fontSize
    // never enlarges the text.
    const float smallest = minFontSize > 0.0f ? std::min(minFontSize, fontSize) : fontSize;
    while (true) {
        const TextStyle style = styleAt(size, pixelsPerUnit);
        const auto lineWidth = [&](std::string_view line) {
            return measureText(measurer, line, style).x / pixelsPerUnit;
        };
        out.lines = breakLines(text, wrap ? width : 0.0f, lineWidth);
        out.fontSize = size;
        out.size = measureText(measurer, joinLines(out.lines), style) / pixelsPerUnit;
        const bool fits = out.size.y <= height + 0.01f && out.size.x <= width + 0.01f;
        // Text too big even at the smallest size is kept and overflows. Otherwise 48 steps to
        // 46.08, while 20 steps to 19, since below 25 a whole unit is the larger step. The clamp
        // makes sure the smallest size itself is tried.
        if (fits || size <= smallest) break;
        // Steps of about 4% keep the search short and the result close to the best fit.
        size = std::max(smallest, std::min(size - 1.0f, size * 0.96f));
    }
    return out;
}

Text::Layout Text::layout(RenderBackend* measurer) const {
    const UiPlacement p = RectTransform::placementOf(sceneObject());
    const Vec2 size = p.local.size();
    return layoutIn(measurer, size.x, size.y, 1.0f);
}

Vec2 Text::preferredSize(RenderBackend* measurer) const {
    return measureText(measurer, text, styleAt(fontSize, 1.0f));
}

Text::Drawn Text::drawn(RenderBackend& measurer, const UiDrawState& state) const {
    const Color tint = multiply(color, state.tint);
    const float ppu = state.pixelsPerUnit;
    if (text.empty() || tint.a <= 0.0f || ppu <= 0.0f) return {};
    // Colour, outline and shadow are left out because they are applied after the layout, so a fade
    // does not break the lines again.
    CacheKey key{text, font, fontSize, minFontSize, state.rect.w / ppu, state.rect.h / ppu,
                 ppu,  wrap, &measurer};
    if (!(key == cacheKey_)) {
        cached_ = layoutIn(&measurer, key.width, key.height, ppu);
        cacheKey_ = std::move(key);
    }
    const Layout& laid = cached_;
    if (laid.fontSize * ppu < 1.0f) return {};

    Drawn out;
    out.text = joinLines(laid.lines);
    TextStyle& style = out.style;
    style = styleAt(laid.fontSize, ppu);
    style.color = tint;
    if (outline > 0.0f) {
        // At least one pixel: an outline of 2 at 0.25 pixels per unit would otherwise be 0.5.
        style.outline = std::max(1.0f, outline * ppu);
        style.outlineColor = outlineColor;
        style.outlineColor.a *= tint.a;
    }
    if (shadowOffset.x != 0.0f || shadowOffset.y != 0.0f) {
        // Own units have y up and pixels y down, so {3, -3} at 2 pixels per unit becomes {6, 6}.
        style.shadowOffset = {shadowOffset.x * ppu, -shadowOffset.y * ppu};
        style.shadowColor = shadowColor;
        style.shadowColor.a *= tint.a;
    }
    const PixelRect& r = state.rect;
    const Vec2 block = laid.size * ppu;
    // anchor.x is the edge or centre that the alignment names, while anchor.y is the middle of the
    // block in every case. A block 40 high at the top of a rectangle starting at y 100 has its
    // anchor at 120.
    Vec2 anchor{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    float left = anchor.x - block.x * 0.5f;
    if (alignment == TextAlign::Left) left = anchor.x = r.x;
    if (alignment == TextAlign::Right) left = (anchor.x = r.x + r.w) - block.x;
    if (verticalAlignment == VerticalAlign::Top) anchor.y = r.y + block.y * 0.5f;
    if (verticalAlignment == VerticalAlign::Bottom) anchor.y = r.y + r.h - block.y * 0.5f;
    out.anchor = anchor;
    out.block = {left, anchor.y - block.y * 0.5f, block.x, block.y};
    return out;
}

void Text::draw(RenderBackend& target, const UiDrawState& state) const {
    const Drawn d = drawn(target, state);
    if (!d.text.empty()) target.drawText(d.text, d.anchor, d.style);
}

}  // namespace dj::ui
