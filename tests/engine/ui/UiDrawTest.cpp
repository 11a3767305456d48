/*
 * Checks what the UI sends to the renderer, using a renderer that records its calls instead of
 * painting. A test builds canvases, draws a frame and then compares either the ordered list of
 * operations or the details of a single call, such as its rectangle, colour and text size.
 * Rectangles are in window pixels with y counted downward, while elements are placed in canvas
 * units with y counted upward. Each frame has to be drawn anew after a change, since the recorded
 * calls describe the last drawn frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"

namespace dj::ui::testing {
namespace {

class UiDrawTest : public UiFixture {
  protected:
    // The calls of one frame, as "op name" lines.
    std::vector<std::string> drawnFrame() {
        target.beginFrame({});
        drawUi(world, target);
        // The clear that belongs to starting a frame is left out, and a call without a name gives
        // just its operation, so an image without a sprite reads "fill".
        std::vector<std::string> ops;
        for (const auto& call : target.calls())
            if (call.op != "clear") ops.push_back(call.op + (call.name.empty() ? "" : " " + call.name));
        return ops;
    }
    // EXPECT_EQ does not end the function when it fails, so an empty result is answered with a
    // blank call instead of reading the front of an empty list. The call is returned by value
    // because the list is local.
    RecordingRenderer::Call only(const char* op) {
        const auto calls = target.callsOf(op);
        EXPECT_EQ(calls.size(), 1u) << op;
        return calls.empty() ? RecordingRenderer::Call{} : calls.front();
    }
    RecordingRenderer target{1080, 1920};
};

// The popup's canvas is made first but drawn last, since its sorting order 2 is above the other's
// 0. The inactive object and the disabled image leave no call at all.
TEST_F(UiDrawTest, DrawsCanvasesBySortingOrderAndElementsInHierarchyOrder) {
    SceneObject& top = makeCanvas("Top", 2);
    makeImage(top, "Popup", {540, 960}, {600, 400}).getComponent<Image>()->sprite = "popup";
    SceneObject& hud = makeCanvas("Hud", 0);
    SceneObject& panel = makeImage(hud, "Panel", {540, 960}, {800, 800});  // flat colour, no sprite
    makeImage(panel, "Icon", {100, 100}, {64, 64}).getComponent<Image>()->sprite = "icon";
    RectTransform& label = RectTransform::create(world, "Label", &panel);
    label.sceneObject().addComponent<Text>().text = "Hi";
    makeImage(hud, "Hidden", {540, 960}, {10, 10}).setActive(false);
    makeImage(hud, "Off", {540, 960}, {10, 10}).getComponent<Image>()->setEnabled(false);

    EXPECT_EQ(drawnFrame(), (std::vector<std::string>{"fill", "texture icon", "text Hi", "texture popup"}));
}

TEST_F(UiDrawTest, ImagesCarryTintAndGrayscaleIntoTheirRectangle) {
    world.screen().setSize({540, 960});
    // The recorder has a size of its own and must be changed along with the screen.
    target.resize(540, 960);
    SceneObject& hud = makeCanvas();
    Image& locked = *makeImage(hud, "Locked", {540, 960}, {200, 100}).getComponent<Image>();
    locked.sprite = "character";
    locked.material = ImageMaterial::Grayscale;
    locked.color = Color::rgb(0xff8040, 0.5f);
    drawnFrame();
    const auto call = only("texture");
    EXPECT_EQ(call.name, "character");
    EXPECT_TRUE(call.style.grayscale);
    EXPECT_EQ(call.color, Color::rgb(0xff8040, 0.5f));
    // At half scale the 200 x 100 image becomes 100 x 50 around the window's centre (270, 480),
    // which puts its corner at (220, 455).
    EXPECT_EQ(call.rect, (PixelRect{220, 455, 100, 50}));
}

TEST_F(UiDrawTest, PressedButtonLooksDarkerAndSmallerUntilReleased) {
    SceneObject& hud = makeCanvas();
    SceneObject& object = makeImage(hud, "Play", {540, 960}, {400, 200});
    object.getComponent<Image>()->sprite = "button";
    RectTransform::create(world, "Label", &object).sceneObject().addComponent<Text>().text = "Play";
    auto& button = object.addComponent<Button>();
    const PixelRect normal{340, 860, 400, 200};

    drawnFrame();
    EXPECT_EQ(only("texture").rect, normal);
    EXPECT_EQ(only("texture").color, Color{});

    pressAt({540, 960});
    drawnFrame();
    // The pressed button shrinks to 0.95 about its centre: 400 becomes 380 and 200 becomes 190, so
    // the corner moves in by 10 and 5 pixels.
    EXPECT_EQ(only("texture").rect, (PixelRect{350, 865, 380, 190}));
    EXPECT_EQ(only("texture").color, button.pressedTint);
    EXPECT_FLOAT_EQ(only("text").text.pixelSize, 48.0f * 0.95f);  // the label shrinks along
    EXPECT_EQ(only("text").text.color, Color{});                  // but is not the target graphic

    // The button covers y 860 to 1060, so y 400 is well off it.
    moveTo({540, 400});  // slid off: normal look while still held
    drawnFrame();
    EXPECT_EQ(only("texture").rect, normal);

    // The pointer is let go before the button is disabled, so the last check sees the disabled
    // look alone: its own tint at full size.
    releaseAt({540, 400});
    button.interactable = false;
    drawnFrame();
    EXPECT_EQ(only("texture").rect, normal);
    EXPECT_EQ(only("texture").color, button.disabledTint);
}

TEST_F(UiDrawTest, MaskClipsItsChildrenOnly) {
    SceneObject& hud = makeCanvas();
    SceneObject& view = makeImage(hud, "View", {540, 960}, {400, 400});
    view.addComponent<RectMask>();
    // The row is 1000 wide in a view of 400 and sticks out by 300 on either side, so it needs the
    // clip.
    makeImage(view, "Row", {200, 200}, {1000, 100}).getComponent<Image>()->sprite = "row";
    makeImage(hud, "After", {540, 960}, {50, 50}).getComponent<Image>()->sprite = "after";

    // The clip opens before the view's own fill and closes after its last child, so the sibling
    // that follows is drawn unclipped.
    EXPECT_EQ(drawnFrame(),
              (std::vector<std::string>{"clip", "fill", "texture row", "unclip", "texture after"}));
    EXPECT_EQ(only("clip").rect, (PixelRect{340, 760, 400, 400}));
}

}  // namespace
}  // namespace dj::ui::testing
