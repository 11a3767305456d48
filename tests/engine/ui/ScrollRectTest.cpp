/*
 * Checks a horizontal scroll view through its normalized position, its change callback and
 * simulated drags. The row is 3000 units wide in a view of 1000, so 2000 units are hidden and
 * positions 0 and 1 are its left and right ends. A drag moves the row with the finger, the release
 * lets it glide on until it stops, and a row pulled past an end springs back. These movements
 * happen while frames are stepped, and the tests that set timeScale to zero show that they do not
 * depend on game time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScrollFixture.h"
#include "engine/ui/Button.h"

namespace dj::ui::testing {
namespace {

class ScrollRectTest : public ScrollFixture {};

// Values outside 0 to 1 are kept rather than clamped: 1.03 puts the row's left edge at 40 - 2060 =
// -2020. No frame is stepped inside the loop, so the spring has no chance to pull them back.
TEST_F(ScrollRectTest, NormalizedPositionRoundTripsAndMovesTheContent) {
    step();
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 0.0f);
    // 2000 units of the row are hidden; the position says how many lie left of the view.
    for (float value : {0.25f, 1.0f, 0.0f, -0.02f, 1.03f, 0.5f}) {
        SCOPED_TRACE(value);
        scroll->setNormalizedPosition(value);
        EXPECT_NEAR(scroll->normalizedPosition(), value, 1e-5f);
        EXPECT_NEAR(scroll->contentRect().min.x, 40.0f - value * 2000.0f, 0.01f);
    }
}

TEST_F(ScrollRectTest, ValueChangedFiresOnceForEachFrameThePositionChanged) {
    std::vector<float> values;
    scroll->onValueChanged.addListener([&](float v) { values.push_back(v); });
    step();
    EXPECT_TRUE(values.empty());
    scroll->setNormalizedPosition(0.5f);
    scroll->setNormalizedPosition(0.4f);
    step(3);
    // Two changes before one frame give a single call with the later value, and the two frames
    // after it, with nothing changed, give none.
    EXPECT_EQ(values, (std::vector<float>{scroll->normalizedPosition()}));
    EXPECT_NEAR(values[0], 0.4f, 1e-5f);
}

TEST_F(ScrollRectTest, PastAnEndSpringsBackEvenWhilePaused) {
    step();
    world.clock().timeScale = 0.0f;
    std::vector<float> values;
    scroll->onValueChanged.addListener([&](float v) { values.push_back(v); });
    // This is 0.05 x 2000 = 100 units past the right end. Each frame of the way back adds a value,
    // so more than two values show a gradual return instead of a jump.
    scroll->setNormalizedPosition(1.05f);
    step(90);
    ASSERT_GT(values.size(), 2u);
    EXPECT_NEAR(values.back(), 1.0f, 1e-3f);
    for (std::size_t i = 1; i < values.size(); ++i) {
        EXPECT_LE(values[i], values[i - 1]);
        EXPECT_GE(values[i], 1.0f - 1e-4f);  // no overshoot
    }
}

TEST_F(ScrollRectTest, DragFollowsTheFingerThenGlidesAndStopsEvenWhilePaused) {
    step();
    world.clock().timeScale = 0.0f;  // menus scroll while the game stands still
    drag(inside, -300.0f, 10);       // 30 units a frame: 1800 units per second
    EXPECT_NEAR(scroll->contentRect().min.x, 40.0f - 300.0f, 0.01f);
    releaseAt(inside + Vec2{-300, 0});
    const float released = scroll->contentRect().min.x;
    step();
    EXPECT_LT(scroll->contentRect().min.x, released);  // keeps going
    step(400);
    // The comparison is exact: the speed must end at zero and not merely become tiny, or the row
    // would still creep in the next frame.
    EXPECT_EQ(scroll->velocity(), 0.0f);
    const float rest = scroll->contentRect().min.x;
    EXPECT_LT(rest, released - 300.0f);
    step();
    EXPECT_EQ(scroll->contentRect().min.x, rest);
    EXPECT_GE(scroll->normalizedPosition(), 0.0f);
    EXPECT_LE(scroll->normalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, DraggingPastAnEndStretchesLessThanTheFingerAndReturns) {
    step();
    // At position 0 the row is already at its left end, so a pull to the right can only stretch
    // it.
    drag(inside, 400.0f, 10);
    const float pulled = scroll->contentRect().min.x - 40.0f;
    EXPECT_GT(pulled, 50.0f);
    EXPECT_LT(pulled, 300.0f);
    releaseAt(inside + Vec2{400, 0});
    step(90);
    EXPECT_NEAR(scroll->normalizedPosition(), 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, DraggingAButtonInTheViewScrollsInsteadOfClicking) {
    SceneObject& item = makeImage(content->sceneObject(), "Item", {300, 200}, {200, 200});
    int clicks = 0;
    item.addComponent<Button>().onClick.addListener([&] { ++clicks; });
    step();
    // Taken before the drag, because the item moves with the row. The same point is valid again
    // for the tap below once the position is back at 0.
    const Vec2 onItem = item.getComponent<RectTransform>()->canvasRect().center();

    drag(onItem, -200.0f, 5);
    // The item has travelled along and is still under the finger here, so the missing click is due
    // to the drag and not to releasing beside the button.
    releaseAt(onItem + Vec2{-200, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(scroll->contentRect().min.x, 40.0f - 150.0f);

    // Lets the glide run out first, so that no leftover speed carries the row away from the
    // position set next.
    step(400);
    scroll->setNormalizedPosition(0.0f);
    step();
    tapAt(onItem);  // without a drag it is a click
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace dj::ui::testing
