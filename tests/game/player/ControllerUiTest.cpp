#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/PlayerFixture.h"

namespace dj::testing {
namespace {

// The player under a heads-up canvas with the two controls that must not start
// a run, a third button and a panel stretched over everything behind them.
class ControllerUiTest : public PlayerFixture {
  protected:
    ControllerUiTest() {
        world.screen().setSize({540.0f, 960.0f});  // half the reference: tapAt maps by halves
        SceneObject& canvas = world.createObject("Canvas");
        canvas.addComponent<ui::RectTransform>();
        canvas.addComponent<ui::Canvas>();
        element(canvas, "Backdrop", {540.0f, 960.0f}, {1080.0f, 1920.0f});
        element(canvas, "PausePlay", {100.0f, 1800.0f}, {120.0f, 120.0f});
        element(canvas, "SoundOnOff", {980.0f, 1800.0f}, {120.0f, 120.0f});
        element(canvas, "Shop", {540.0f, 200.0f}, {200.0f, 120.0f});
        ground();
        c = &player();
        step();
    }

    void element(SceneObject& canvas, const std::string& name, Vec2 centre, Vec2 size) {
        auto& rt = ui::RectTransform::create(world, name, &canvas);
        rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        rt.sceneObject().addComponent<ui::Image>();
    }
    // A tap at a canvas point, and the frame that sees it.
    void tapAt(Vec2 canvas) {
        const Vec2 window{canvas.x * 0.5f, (1920.0f - canvas.y) * 0.5f};
        tap(window);
        step();
    }

    Controller* c = nullptr;
};

TEST_F(ControllerUiTest, FirstTapOnPauseOrSoundDoesNotStartTheRun) {
    tapAt({100.0f, 1800.0f});
    EXPECT_FALSE(c->isStarted);
    tapAt({980.0f, 1800.0f});
    EXPECT_FALSE(c->isStarted);
    EXPECT_TRUE(c->UserUiClick());
}

TEST_F(ControllerUiTest, FirstTapOnAnyOtherElementStartsAndJumps) {
    tapAt({540.0f, 200.0f});  // over "Shop" and the backdrop
    EXPECT_TRUE(c->isStarted);
    step();
    EXPECT_GT(velocity(*c).y, 0.0f);
}

TEST_F(ControllerUiTest, OnceRunningATapOnPauseIsAJumpAttempt) {
    tapAt({540.0f, 960.0f});
    ASSERT_TRUE(c->isStarted);
    step(60);  // up and back down
    ASSERT_TRUE(c->isGrounded);
    tapAt({100.0f, 1800.0f});
    step();
    EXPECT_GT(velocity(*c).y, 0.0f);
}

}  // namespace
}  // namespace dj::testing
