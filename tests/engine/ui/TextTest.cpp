#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDraw.h"

namespace dj::ui::testing {
namespace {

using Lines = std::vector<std::string>;

// One unit per character (code point).
float characters(std::string_view s) {
    TextStyle style;
    style.pixelSize = 2.0f;
    return measureText(nullptr, s, style).x;
}

TEST(BreakLines, BreaksBetweenWordsThenInsideWordsTooLongForALine) {
    struct Case {
        const char* text;
        float width;
        Lines expected;
    };
    const Case cases[] = {
        {"hello world", 11, {"hello world"}},
        {"hello world", 10, {"hello", "world"}},
        {"a bb ccc dddd", 6, {"a bb", "ccc", "dddd"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"go abcdefgh", 4, {"go", "abcd", "efgh"}},
        {"one\ntwo three", 100, {"one", "two three"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"привет мир", 6, {"привет", "мир"}},  // counted in characters, not bytes
        {"日本語の文", 2, {"日本", "語の", "文"}},
        {"a b c", 0, {"a b c"}},  // no width: only explicit breaks
        {"", 5, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(breakLines(c.text, c.width, characters), c.expected);
    }
}

class TextTest : public UiFixture {
  protected:
    Text& makeText(const std::string& content, Vec2 size, float fontSize) {
        SceneObject& hud = makeCanvas();
        RectTransform& rt = RectTransform::create(world, "Label", &hud);
        rt.sizeDelta = size;
        Text& text = rt.sceneObject().addComponent<Text>();
        text.text = content;
        text.fontSize = fontSize;
        return text;
    }
};

TEST_F(TextTest, WrapsToTheRectangleAndShrinksToFitWhenAllowed) {
    // At 40 units an estimated character is 20 wide and a line 48 high: 10 characters a line.
    Text& text = makeText("Tap to jump over the gaps", {200, 100}, 40.0f);
    EXPECT_EQ(text.layout().lines, (Lines{"Tap to", "jump over", "the gaps"}));
    EXPECT_FLOAT_EQ(text.layout().fontSize, 40.0f);  // overflows: no minimum set

    text.minFontSize = 10.0f;
    const Text::Layout fitted = text.layout();
    EXPECT_LT(fitted.fontSize, 40.0f);
    EXPECT_LE(fitted.size.y, 100.0f);
    EXPECT_LE(fitted.size.x, 200.0f);
    EXPECT_EQ(fitted.lines.size(), 2u);  // the largest size that fits takes two lines

    text.wrap = false;
    text.minFontSize = 0.0f;
    EXPECT_EQ(text.layout().lines, (Lines{"Tap to jump over the gaps"}));
}

TEST_F(TextTest, DrawsInWindowPixelsWithOutlineAndShadow) {
    world.screen().setSize({540, 960});  // half the reference: 2 canvas units a pixel
    Text& text = makeText("Best scores", {300, 200}, 60.0f);
    text.font = "title";
    text.alignment = TextAlign::Left;
    text.verticalAlignment = VerticalAlign::Top;
    text.outline = 4.0f;
    text.shadowOffset = {6.0f, -6.0f};
    text.color = Color::rgb(0xffcc00);

    RecordingRenderer target(540, 960);
    target.beginFrame({});
    drawUi(world, target);
    const auto calls = target.callsOf("text");
    ASSERT_EQ(calls.size(), 1u);
    const auto& call = calls[0];
    EXPECT_EQ(call.name, "Best\nscores");  // 11 characters of 30 units do not fit in 300
    EXPECT_EQ(call.text.font, "title");
    EXPECT_FLOAT_EQ(call.text.pixelSize, 30.0f);
    EXPECT_FLOAT_EQ(call.text.outline, 2.0f);
    EXPECT_EQ(call.text.shadowOffset, (Vec2{3.0f, 3.0f}));  // right and down on screen
    EXPECT_EQ(call.text.color, Color::rgb(0xffcc00));
    // The block hangs from the top left of the label's rectangle (195..345 x, 430..530 y).
    EXPECT_FLOAT_EQ(call.rect.x, 195.0f);
    EXPECT_FLOAT_EQ(call.rect.y, 430.0f);
}

}  // namespace
}  // namespace dj::ui::testing
