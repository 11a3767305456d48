#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScrollFixture.h"
#include "engine/ui/EndlessScroll.h"

namespace dj::ui::testing {
namespace {

// Ten items 300 apart filling the 3000-unit row; the view shows about three.
class EndlessScrollTest : public ScrollFixture {
  protected:
    EndlessScrollTest() {
        for (int i = 0; i < 10; ++i)
            makeImage(content->sceneObject(), "Item" + std::to_string(i), {150.0f + 300.0f * i, 200.0f},
                      {200, 200});
        endless = &scroll->sceneObject().addComponent<EndlessScroll>();
    }

    int itemNumber(const SceneObject& child) const { return std::stoi(child.name().substr(4)); }
    float screenX(const SceneObject& child) const {
        return child.getComponent<RectTransform>()->canvasRect().center().x;
    }
    // The row reads left to right in sibling order, 300 apart, and its items
    // follow each other round the circle, with `centre` in the middle.
    void expectRowAround(int centre) {
        SceneObject& row = content->sceneObject();
        ASSERT_EQ(row.childCount(), 10);
        ASSERT_NE(endless->centerChild(), nullptr);
        EXPECT_EQ(endless->centerChild()->name(), "Item" + std::to_string(centre));
        EXPECT_EQ(endless->centerChild()->siblingIndex(), 5);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(itemNumber(*row.child(i)), (centre + i - 5 + 20) % 10) << "at " << i;
            if (i > 0) {
                EXPECT_NEAR(screenX(*row.child(i)) - screenX(*row.child(i - 1)), 300.0f, 0.01f);
            }
        }
    }

    EndlessScroll* endless = nullptr;
};

TEST_F(EndlessScrollTest, StartsWithTheItemNearestTheCentreInTheMiddle) {
    step();
    // Item1 (at 490) was nearest the view's centre (540); nothing moved on screen.
    expectRowAround(1);
    EXPECT_NEAR(screenX(*world.find("Item1")), 490.0f, 0.01f);
    EXPECT_NEAR(screenX(*world.find("Item0")), 190.0f, 0.01f);
}

TEST_F(EndlessScrollTest, DraggingWrapsTheRowWithoutEnd) {
    struct Case {
        float dx;
        int frames;
        int centre;
    };
    const Case cases[] = {
        {-900.0f, 30, 4},    // three items to the left
        {3900.0f, 130, 1},   // thirteen to the right: once round and three more, from Item4
        {-3000.0f, 100, 1},  // exactly once round
    };
    step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        const float startX = screenX(*endless->centerChild());
        drag(inside, c.dx, c.frames);
        step();
        expectRowAround(c.centre);
        // Whole items' worth of drag: the row kept under the finger through
        // every wrap, and it never reached an end.
        EXPECT_NEAR(screenX(*endless->centerChild()), startX, 0.5f);
        EXPECT_GT(scroll->normalizedPosition(), 0.0f);
        EXPECT_LT(scroll->normalizedPosition(), 1.0f);
        releaseAt(inside + Vec2{c.dx, 0});
        scroll->stopMovement();
        step();
    }
}

TEST_F(EndlessScrollTest, CentersOnAChosenItem) {
    step();
    endless->centerOn(*world.find("Item7"));
    step();
    expectRowAround(7);
    EXPECT_NEAR(screenX(*world.find("Item7")), 540.0f, 0.01f);
}

TEST_F(EndlessScrollTest, SnapsTheNearestItemToTheCentreAfterAFling) {
    endless->snap = true;
    step();
    drag(inside, -700.0f, 10);
    releaseAt(inside + Vec2{-700, 0});
    step(300);
    const SceneObject* centre = endless->centerChild();
    ASSERT_NE(centre, nullptr);
    EXPECT_NEAR(screenX(*centre), 540.0f, 0.5f);
    EXPECT_NE(centre->name(), "Item1");  // it glided on past where the finger left it
    step();
    EXPECT_NEAR(screenX(*centre), 540.0f, 0.5f);
}

}  // namespace
}  // namespace dj::ui::testing
