#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/GameSceneFixture.h"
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

TEST_F(ControllerUiTest, OnceRunningATapOnPauseOrSoundIsNoJumpAndOneOnAnyOtherElementIs) {
    tapAt({540.0f, 960.0f});
    ASSERT_TRUE(c->isStarted);
    step(60);  // up and back down
    ASSERT_TRUE(c->isGrounded);
    for (const Vec2 control : {Vec2{100.0f, 1800.0f}, Vec2{980.0f, 1800.0f}}) {
        tapAt(control);
        step();
        EXPECT_FLOAT_EQ(velocity(*c).y, 0.0f) << control.x;
    }
    tapAt({540.0f, 200.0f});  // "Shop"
    step();
    EXPECT_GT(velocity(*c).y, 0.0f);
}

// The real scene, with the run started and the player back on the start
// platform: a press on the pause or the sound control never throws it up, not
// at the press and not when the game runs again.
class ControllerUiSceneTest : public GameSceneFixture {
  protected:
    ControllerUiSceneTest() {
        play();
        tap();     // the play field: the run starts with a jump ...
        step(90);  // ... that comes down on the start platform again
    }
    void SetUp() override {
        ASSERT_TRUE(controller().isStarted);
        ASSERT_TRUE(controller().isGrounded);
        standing = playerY();
    }
    float playerY() { return world.findWithTag("Player")->position().y; }
    // The highest the player gets in `frames` frames, above where it stood.
    float rise(int frames) {
        float highest = playerY();
        for (int i = 0; i < frames; ++i) {
            step();
            highest = std::max(highest, playerY());
        }
        return highest - standing;
    }
    Vec2 centreOf(const std::string& name) {
        return ui::RectTransform::of(object(name)).screenRect().center();
    }

    float standing = 0.0f;
};

TEST_F(ControllerUiSceneTest, PauseThenPlayDoesNotJump) {
    click("PausePlay");
    ASSERT_FLOAT_EQ(world.clock().timeScale, 0.0f);
    EXPECT_LT(rise(30), 0.01f) << "paused";
    click("PausePlay");
    ASSERT_FLOAT_EQ(world.clock().timeScale, 1.0f);
    EXPECT_LT(rise(60), 0.01f) << "after the pause";
    EXPECT_TRUE(controller().isGrounded);

    tap();  // the play field still jumps
    EXPECT_GT(rise(10), 0.5f);
}

TEST_F(ControllerUiSceneTest, APressHeldOnPauseDoesNotJumpBeforeItsRelease) {
    world.input().press(centreOf("PausePlay"));
    EXPECT_LT(rise(10), 0.01f) << "held";
    world.input().release();
    step();
    ASSERT_FLOAT_EQ(world.clock().timeScale, 0.0f);
    click("PausePlay");
    EXPECT_LT(rise(60), 0.01f) << "after the pause";
}

TEST_F(ControllerUiSceneTest, TheSoundControlDoesNotJump) {
    click("SoundOnOff");
    EXPECT_LT(rise(60), 0.01f);
    click("SoundOnOff");
    EXPECT_LT(rise(60), 0.01f);
}

TEST_F(ControllerUiSceneTest, ATapOnThePlayFieldWhilePausedDoesNotJumpOnceTheGameRuns) {
    click("PausePlay");
    tap({270.0f, 720.0f});  // the field under the veil, below its buttons
    EXPECT_LT(rise(30), 0.01f) << "paused";
    click("PausePlay");
    EXPECT_LT(rise(60), 0.01f) << "after the pause";
}

}  // namespace
}  // namespace dj::testing
