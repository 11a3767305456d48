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
