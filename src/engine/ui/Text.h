#pragma once

#include <string>
#include <vector>

#include "engine/render/TextAlign.h"
#include "engine/ui/Graphic.h"

namespace dj::ui {

enum class VerticalAlign { Top, Middle, Bottom };

// A text label in its element's rectangle. Sizes are in own units (canvas
// units at scale 1). Lines break at '\n' and, with wrap, to fit the rectangle's
// width. With minFontSize set, the text shrinks as far as that to fit the
// rectangle. An outline or a shadow keeps it legible on busy art.
class Text : public Graphic {
  public:
    std::string text;
    std::string font = "body";  // "title" or "body"
    float fontSize = 48.0f;     // em height
    float minFontSize = 0.0f;   // > 0: shrink to fit, not below this
    TextAlign alignment = TextAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool wrap = true;
    float outline = 0.0f;  // thickness; 0: none
    Color outlineColor = Color::rgb(0x000000);
    Vec2 shadowOffset;  // y up, so {3, -3} falls right and down; zero: none
    Color shadowColor = Color::rgb(0x000000, 0.45f);

    struct Layout {
        std::vector<std::string> lines;
        float fontSize = 0.0f;  // after shrinking to fit
        Vec2 size;              // of the block, own units
    };
    // The lines as drawn in the current rectangle, measured by `measurer` or,
    // without one, by the deterministic estimate.
    Layout layout(RenderBackend* measurer = nullptr) const;
    // Size of the text on one line per '\n', at fontSize.
    Vec2 preferredSize(RenderBackend* measurer = nullptr) const;

    // The text as it is drawn in `state`: its lines, style and anchor, and
    // the block its glyphs fill, in target pixels. Empty text when nothing is
    // drawn (no text, fully transparent, or smaller than a pixel).
    struct Drawn {
        std::string text;
        TextStyle style;
        Vec2 anchor;
        PixelRect block;
    };
    Drawn drawn(RenderBackend& measurer, const UiDrawState& state) const;

    void draw(RenderBackend& target, const UiDrawState& state) const override;

  private:
    // Layout in a rectangle `width` x `height` own units, measured at
    // `pixelsPerUnit` (text does not scale linearly on a real renderer).
    Layout layoutIn(RenderBackend* measurer, float width, float height, float pixelsPerUnit) const;
    TextStyle styleAt(float size, float pixelsPerUnit) const;

    // The last layout drawn, reused while nothing that shapes it changes.
    struct CacheKey {
        std::string text, font;
        float fontSize, minFontSize, width, height, pixelsPerUnit;
        bool wrap;
        const RenderBackend* measurer;
        bool operator==(const CacheKey&) const = default;
    };
    mutable CacheKey cacheKey_{};
    mutable Layout cached_;
};

}  // namespace dj::ui
