/*
 * Tests the pressed look of a button and the two handlers that start the game. The first fixture
 * sends presses and releases through the UI to one button and reads the look from the object's
 * local scale: a press takes 0.05 off, a release sets 1. The start tests build a small menu scene
 * for each handler and tap its button to see the scene change.
 */
#include "game/hud/ButtonsInteraction.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/UiFixture.h"
#include "game/hud/ButtonManager.h"
#include "game/hud/Click.h"

namespace dj::testing {
namespace {

// A canvas with one button carrying the pressed look, at the canvas's centre.
class ButtonsInteractionTest : public ui::testing::UiFixture {
  protected:
    ButtonsInteractionTest() {
        SceneObject& canvas = makeCanvas();
        SceneObject& o = makeImage(canvas, "Button", kCentre, {300.0f, 120.0f});
        button = &o.addComponent<ui::Button>();
        look = &o.addComponent<ButtonsInteraction>();
        step();
    }
    SceneObject& object() { return button->sceneObject(); }
    Vec2 scale() { return object().localScale(); }
    static constexpr Vec2 kCentre{540.0f, 960.0f};

    ui::Button* button = nullptr;
    ButtonsInteraction* look = nullptr;
};

// The button spans 300 by 120 around (540, 960), so x runs from 390 to 690 and the release at (50,
// 50) is well outside it.
TEST_F(ButtonsInteractionTest, APressShrinksTheButtonUntilItsRelease) {
    pressAt(kCentre);
    EXPECT_EQ(scale(), (Vec2{0.95f, 0.95f}));
    moveTo({50.0f, 50.0f});  // the release reaches the pressed button wherever the finger is
    releaseAt({50.0f, 50.0f});
    EXPECT_EQ(scale(), (Vec2{1.0f, 1.0f}));
}

TEST_F(ButtonsInteractionTest, TheReleaseSetsTheRestScaleWhateverTheSceneStored) {
    object().setLocalScale({1.3f, 0.8f});
    tapAt(kCentre);
    EXPECT_EQ(scale(), (Vec2{1.0f, 1.0f}));
}

TEST_F(ButtonsInteractionTest, ANonInteractableButtonGetsNoPressedLook) {
    pressAt(kCentre);
    // Changed between press and release: the release then skips the scale reset, which leaves
    // 0.95.
    button->interactable = false;
    releaseAt(kCentre);
    EXPECT_EQ(scale(), (Vec2{0.95f, 0.95f})) << "made non-interactable while held: it stays shrunk";

    // Put back by hand, since the skipped reset left 0.95 and the next check expects an untouched
    // scale of 1.
    object().setLocalScale({1.0f, 1.0f});
    look->removeOnClick = true;
    pressAt(kCentre);
    EXPECT_EQ(scale(), (Vec2{1.0f, 1.0f}));
    releaseAt(kCentre);
    EXPECT_FALSE(object().getComponent<ButtonsInteraction>()) << "removed at the release all the same";
}

TEST_F(ButtonsInteractionTest, WithRemoveOnClickOnlyTheFirstPressHasThePressedLook) {
    look->removeOnClick = true;
    tapAt(kCentre);
    EXPECT_FALSE(object().getComponent<ButtonsInteraction>());
    pressAt(kCentre);
    EXPECT_EQ(scale(), (Vec2{1.0f, 1.0f}));
}

// The step is subtracted, not multiplied: 1 - 0.05 - 0.05 = 0.9, where two factors of 0.95 would
// give 0.9025 and miss the tolerance.
TEST_F(ButtonsInteractionTest, TwoPressesWithoutAReleaseShrinkTwice) {
    look->OnPointerDown({});
    look->OnPointerDown({});
    EXPECT_NEAR(scale().x, 0.9f, 1e-6f);
    EXPECT_NEAR(scale().y, 0.9f, 1e-6f);
}

// Start buttons: a menu scene with one button bound to either handler; its
// click replaces the scene with "GameScene".
using StartButtonTest = ui::testing::UiFixture;

TEST_F(StartButtonTest, EitherHandlerLoadsTheGameScene) {
    world.registerScene("GameScene", [](World& w) { w.createObject("GameWorld"); });
    for (const bool viaClick : {false, true}) {
        const std::string menu = viaClick ? "ClickMenu" : "ButtonManagerMenu";
        world.registerScene(menu, [this, viaClick](World& w) {
            w.createObject("EventSystem").addComponent<ui::EventSystem>();
            SceneObject& o = makeImage(makeCanvas(), "Start", {540.0f, 960.0f}, {300.0f, 120.0f});
            auto& start = o.addComponent<ui::Button>();
            if (viaClick) {
                // The listener keeps its own copy of the Ref, because this local one ends with the
                // scene builder, long before the tap.
                Ref<Click> handler(o.addComponent<Click>());
                start.onClick.addListener([handler] { handler->Play(); });
            } else {
                Ref<ButtonManager> handler(o.addComponent<ButtonManager>());
                start.onClick.addListener([handler] { handler->startGame(); });
            }
        });
        world.loadSceneNow(menu);
        step();
        tapAt({540.0f, 960.0f});
        EXPECT_EQ(world.activeSceneName(), "GameScene") << viaClick;
        EXPECT_TRUE(world.find("GameWorld")) << viaClick;
        // The old button must be gone too, which shows that the menu was replaced and not just
        // added to.
        EXPECT_FALSE(world.find("Start")) << viaClick;
    }
}

}  // namespace
}  // namespace dj::testing
