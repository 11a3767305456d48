// What the scene renderer asks of its backend: which drawings, in which order,
// where in pixels, with which style. A recording backend stands in for pixels.
#include "engine/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "support/EngineFixture.h"

namespace dj {
namespace {

// Sets up a world with a tagged main camera and a 540 x 960 recording target. The camera sees 8
// units up and down and 4.5 to each side, so the pixel values expected below all follow from 60 px
// per unit.
class SceneRendererTest : public testing::EngineFixture {
  protected:
    SceneRendererTest() {
        SceneObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<Camera>();
        camera->orthographicSize = 8.0f;  // 960 px / 16 units: 60 px per unit
        camera->background = Color::rgb(0x112233);
    }

    // The name serves for both the object and its sprite, so a recorded call can be traced back to
    // the object that caused it.
    SpriteRenderer& addSprite(const std::string& name, int order, Vec2 position = {}) {
        SceneObject& o = world.createObject(name);
        o.setPosition(position);
        auto& s = o.addComponent<SpriteRenderer>();
        s.sprite = name;
        s.sortingOrder = order;
        return s;
    }

    // Starts a new recorded frame and draws the world without stepping it. Fills are recorded but
    // left out of the result, and a text counts under the string it shows. Some tests ignore the
    // result and call this only to fill target.calls().
    std::vector<std::string> drawnNames() {
        target.beginFrame({});
        renderer.draw(world, target);
        std::vector<std::string> names;
        for (const auto& call : target.calls())
            if (call.op == "texture" || call.op == "text") names.push_back(call.name);
        return names;
    }

    Camera* camera = nullptr;
    RecordingRenderer target{540, 960};
    SceneRenderer renderer;
};

// Sprites and texts share one ordering. At order 0 the text "t" was made between b1 and b2 and is
// drawn between them, so neither kind goes first as a group.
TEST_F(SceneRendererTest, DrawsBySortingOrderAndKeepsCreationOrderForTies) {
    addSprite("c", 2);
    addSprite("a1", -1);
    addSprite("b1", 0);
    addSprite("a2", -1);
    SceneObject& label = world.createObject("label");
    auto& text = label.addComponent<TextMesh>();
    text.text = "t";
    text.sortingOrder = 0;
    addSprite("b2", 0);
    step();
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"a1", "a2", "b1", "t", "b2", "c"}));
}

TEST_F(SceneRendererTest, SkipsDisabledInactiveDestroyedAndOffscreenDrawings) {
    addSprite("shown", 0);
    addSprite("disabled", 0).setEnabled(false);
    SceneObject& parent = world.createObject("parent");
    // The child is itself active and enabled; only its parent's state hides it.
    addSprite("child of inactive", 0).sceneObject().setParent(&parent);
    parent.setActive(false);
    SpriteRenderer& doomed = addSprite("doomed", 0);
    // The view ends 4.5 units from the centre, so x = 100 lies far outside it.
    addSprite("far away", 0, {100.0f, 0.0f});
    addSprite("transparent", 0).color.a = 0.0f;
    step();
    world.destroy(doomed.sceneObject());  // gone at the end of the next frame, not drawn in its draw phase
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"shown"}));
}

TEST_F(SceneRendererTest, PlacesSpritesThroughTheMainCamera) {
    camera->sceneObject().setPosition({1.0f, 2.0f});
    SpriteRenderer& s = addSprite("box", 0, {2.0f, 1.0f});
    s.size = {2.0f, 1.0f};
    s.sceneObject().setLocalScale({1.5f, -1.0f});
    s.sceneObject().setRotation(30.0f);
    s.color = Color::rgb(0xff8000, 0.5f);
    step();
    drawnNames();
    const auto calls = target.callsOf("texture");
    ASSERT_EQ(calls.size(), 1u);
    // One unit right and one down of the view's centre (270, 480), 60 px per unit.
    EXPECT_FLOAT_EQ(calls[0].rect.center().x, 330.0f);
    EXPECT_FLOAT_EQ(calls[0].rect.center().y, 540.0f);
    // Width is size 2 x scale 1.5 x 60 = 180. The height uses the scale's magnitude, 1 x 1 x 60 =
    // 60, and the sign goes into the flip flag instead of producing a negative rectangle.
    EXPECT_FLOAT_EQ(calls[0].rect.w, 180.0f);
    EXPECT_FLOAT_EQ(calls[0].rect.h, 60.0f);
    EXPECT_FLOAT_EQ(calls[0].style.rotation, 30.0f);
    EXPECT_FALSE(calls[0].style.flipX);
    EXPECT_TRUE(calls[0].style.flipY);  // a negative scale mirrors
    EXPECT_EQ(calls[0].color, Color::rgb(0xff8000, 0.5f));
    // The frame is cleared to the main camera's background.
    EXPECT_EQ(SceneRenderer::clearColor(world), Color::rgb(0x112233));
}

// The look changes only what is drawn. Its offset is in world units and is not multiplied by its
// own scale: 270 + 0.5 x 60 = 300, where a scaled offset would give 330. The two alphas multiply:
// 0.8 x 0.5 = 0.4.
TEST_F(SceneRendererTest, AppliesTheLookOnTopOfTheTransform) {
    SpriteRenderer& s = addSprite("box", 0);
    s.color.a = 0.8f;
    s.look.offset = {0.5f, 0.0f};
    s.look.scale = {2.0f, 0.5f};
    s.look.rotation = 10.0f;
    s.look.alpha = 0.5f;
    step();
    drawnNames();
    const auto calls = target.callsOf("texture");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0].rect.center().x, 300.0f);
    EXPECT_FLOAT_EQ(calls[0].rect.w, 120.0f);
    EXPECT_FLOAT_EQ(calls[0].rect.h, 30.0f);
    EXPECT_FLOAT_EQ(calls[0].style.rotation, 10.0f);
    EXPECT_FLOAT_EQ(calls[0].color.a, 0.4f);
}

// The last frames of a fade change no pixel by more than a level: not drawn.
TEST_F(SceneRendererTest, DrawingsTooFaintToSeeAreLeftOut) {
    // On a scale of 255 levels, 0.004 is about one level and 0.01 about two and a half, so the
    // cutoff lies between them. The text below has to obey the same cutoff as the sprites.
    addSprite("faint", 0).look.alpha = 0.004f;
    addSprite("seen", 0).look.alpha = 0.01f;
    SceneObject& label = world.createObject("label");
    auto& text = label.addComponent<TextMesh>();
    text.text = "t";
    text.look.alpha = 0.004f;
    step();
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"seen"}));
}

TEST_F(SceneRendererTest, WorldTextUsesItsFontSizeAndAlignment) {
    SceneObject& o = world.createObject("label");
    o.setPosition({-1.0f, 0.0f});
    auto& text = o.addComponent<TextMesh>();
    text.text = "Hi";
    text.font = "body";
    text.characterSize = 0.5f;
    text.alignment = TextAlign::Left;
    step();
    drawnNames();
    const auto calls = target.callsOf("text");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text.font, "body");
    // Half a unit at 60 px per unit gives 30 px; one unit left of the centre gives x = 270 - 60 =
    // 210.
    EXPECT_FLOAT_EQ(calls[0].text.pixelSize, 30.0f);
    EXPECT_EQ(calls[0].text.align, TextAlign::Left);
    EXPECT_FLOAT_EQ(calls[0].rect.x, 210.0f);  // the left edge sits on the object
    // The test sets no outline, so this one comes from the defaults.
    EXPECT_GT(calls[0].text.outline, 0.0f);
}

// Drawing passes the target's size on to the world's cameras, so the aspect is checked only after
// drawnNames() has run. The overlay's fill has to be the last recorded call, after the box.
TEST_F(SceneRendererTest, CamerasFollowTheTargetsShapeAndTheOverlayDrawsLast) {
    target.resize(960, 540);
    addSprite("box", 0);
    bool overlaid = false;
    renderer.drawOverlay = [&](World&, RenderBackend& b) {
        overlaid = true;
        b.fillRect({0, 0, 10, 10}, Color::rgb(0xffffff));
    };
    step();
    drawnNames();
    EXPECT_FLOAT_EQ(camera->aspect(), 960.0f / 540.0f);
    EXPECT_TRUE(overlaid);
    EXPECT_EQ(target.calls().back().op, "fill");
    // A camera made afterwards has the screen's shape.
    EXPECT_FLOAT_EQ(world.createObject("second").addComponent<Camera>().aspect(), 960.0f / 540.0f);
}

// Without a camera the sprite has no view to be placed in and is skipped, but the overlay still
// runs and the clear colour falls back to black.
TEST_F(SceneRendererTest, WithoutACameraOnlyTheOverlayDraws) {
    // Removal has to be immediate, because destroy() would wait for the end of a frame. The
    // fixture's camera pointer must not be used after this line.
    world.destroyNow(camera->sceneObject());
    addSprite("box", 0);
    renderer.drawOverlay = [](World&, RenderBackend& b) { b.fillRect({0, 0, 1, 1}, {}); };
    step();
    EXPECT_TRUE(drawnNames().empty());
    EXPECT_EQ(target.callsOf("fill").size(), 1u);
    EXPECT_EQ(SceneRenderer::clearColor(world), Color::rgb(0x000000));
}

}  // namespace
}  // namespace dj
