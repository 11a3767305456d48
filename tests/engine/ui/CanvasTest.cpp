#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace dj::ui::testing {
namespace {

class CanvasTest : public UiFixture {};

void expectRect(const PixelRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.w, w, 0.01f);
    EXPECT_NEAR(r.h, h, 0.01f);
}

TEST_F(CanvasTest, ScalesTheReferenceToFitAndCoversTheWindow) {
    SceneObject& root = makeCanvas();
    // A corner badge kept 10 units from the top right, and a panel of the reference size.
    RectTransform& badge = RectTransform::create(world, "Badge", &root);
    badge.anchorMin = badge.anchorMax = badge.pivot = {1.0f, 1.0f};
    badge.anchoredPosition = {-10.0f, -10.0f};
    badge.sizeDelta = {100.0f, 50.0f};
    RectTransform& panel = RectTransform::create(world, "Panel", &root);
    panel.sizeDelta = {1080.0f, 1920.0f};

    struct Case {
        Vec2 window;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 1.0f},  // the reference itself
        {{540, 960}, 0.5f},    // same shape, smaller
        {{1080, 2340}, 1.0f},  // taller phone: bars above and below
        {{1440, 1920}, 1.0f},  // wider: bars at the sides
        {{720, 1920}, 720.0f / 1080.0f},
        {{1920, 1080}, 1080.0f / 1920.0f},  // landscape window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.window.x << "x" << c.window.y);
        world.screen().setSize(c.window);
        const CanvasSpace space = root.getComponent<Canvas>()->space();
        EXPECT_NEAR(space.scale, c.scale, 1e-5f);
        EXPECT_NEAR(space.size.x * space.scale, c.window.x, 0.01f);
        EXPECT_NEAR(space.size.y * space.scale, c.window.y, 0.01f);

        const float s = c.scale;
        expectRect(badge.screenRect(), c.window.x - 110.0f * s, 10.0f * s, 100.0f * s, 50.0f * s);
        // The reference area is centred and wholly visible, touching two edges.
        expectRect(panel.screenRect(), (c.window.x - 1080.0f * s) / 2, (c.window.y - 1920.0f * s) / 2,
                   1080.0f * s, 1920.0f * s);
        const PixelRect p = panel.screenRect();
        EXPECT_TRUE(std::abs(p.w - c.window.x) < 0.01f || std::abs(p.h - c.window.y) < 0.01f);
    }
}

// A window wider than the widest shape lays the canvas out in a centred
// column; safe insets keep what is anchored to the edges out of them, while a
// bleeding backdrop still covers the whole column.
TEST_F(CanvasTest, KeepsToThePlayColumnAndItsSafeArea) {
    SceneObject& root = makeCanvas();
    RectTransform& badge = RectTransform::create(world, "Badge", &root);
    badge.anchorMin = badge.anchorMax = badge.pivot = {1.0f, 1.0f};
    badge.sizeDelta = {100.0f, 50.0f};
    RectTransform& veil = RectTransform::create(world, "Veil", &root);
    veil.stretch();
    veil.bleed = true;
    world.screen().setWidestAspect(0.75f);

    struct Case {
        const char* name;
        Vec2 window;
        Insets insets;
        PixelRect column;  // window pixels
        float scale;
        Vec2 badgeTopRight;  // window pixels
    };
    const Case cases[] = {
        {"landscape", {1600, 900}, {}, {462.5f, 0, 675, 900}, 900.0f / 1920.0f, {1137.5f, 0}},
        {"portrait, no column", {1080, 2400}, {}, {0, 0, 1080, 2400}, 1.0f, {1080, 0}},
        // A notch at the top, a bar at the bottom: the reference fits in 1080 x 2250.
        {"notched", {1080, 2400}, {0, 90, 0, 60}, {0, 0, 1080, 2400}, 1.0f, {1080, 90}},
        // Short and notched: the reference fits the safe height, smaller.
        {"short", {1080, 1920}, {0, 120, 0, 0}, {0, 0, 1080, 1920}, 1800.0f / 1920.0f, {1080, 120}},
        // Rounded corners at the sides of a landscape window lie outside its column.
        {"wide, side insets",
         {1600, 900},
         {60, 0, 60, 0},
         {462.5f, 0, 675, 900},
         900.0f / 1920.0f,
         {1137.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.screen().setSize(c.window);
        world.screen().setSafeInsets(c.insets);
        const CanvasSpace space = root.getComponent<Canvas>()->space();
        EXPECT_NEAR(space.scale, c.scale, 1e-4f);
        expectRect(space.columnPixels(), c.column.x, c.column.y, c.column.w, c.column.h);
        expectRect(veil.screenRect(), c.column.x, c.column.y, c.column.w, c.column.h);
        const PixelRect b = badge.screenRect();
        EXPECT_NEAR(b.x + b.w, c.badgeTopRight.x, 0.01f);
        EXPECT_NEAR(b.y, c.badgeTopRight.y, 0.01f);
        // A press maps back to the same canvas point.
        EXPECT_TRUE(badge.containsScreenPoint({b.x + 1.0f, b.y + 1.0f}));
        EXPECT_FALSE(badge.containsScreenPoint({b.x - 1.0f, b.y + 1.0f}));
    }
}

TEST_F(CanvasTest, ElementsFollowAnchorsPivotAndParentScale) {
    SceneObject& root = makeCanvas();
    RectTransform& frame = RectTransform::create(world, "Frame", &root);
    frame.stretch(40.0f);  // 1000 x 1840 from (40, 40)
    RectTransform& bar = RectTransform::create(world, "Bar", &frame.sceneObject());
    bar.anchorMin = {0.0f, 1.0f};
    bar.anchorMax = {1.0f, 1.0f};
    bar.pivot = {0.5f, 1.0f};
    bar.sizeDelta = {-100.0f, 200.0f};  // the parent's width less 100, 200 high, hung from the top

    const Rect f = frame.canvasRect();
    EXPECT_EQ(f.min, (Vec2{40, 40}));
    EXPECT_EQ(f.max, (Vec2{1040, 1880}));
    Rect b = bar.canvasRect();
    EXPECT_EQ(b.min, (Vec2{90, 1680}));
    EXPECT_EQ(b.max, (Vec2{990, 1880}));

    // Scaling the frame scales the bar about the frame's pivot (its centre, 540, 960).
    frame.sceneObject().setLocalScale({0.5f, 0.5f});
    b = bar.canvasRect();
    EXPECT_EQ(b.min, (Vec2{315, 1320}));
    EXPECT_EQ(b.max, (Vec2{765, 1420}));
    EXPECT_EQ(bar.rect().size(), (Vec2{900, 200}));  // own units are unchanged
}

}  // namespace
}  // namespace dj::ui::testing
