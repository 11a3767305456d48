// A click in the window lands on the same spot of the canvas and of the world
// that is drawn under it, whatever the window's shape.
#include "engine/render/ScreenMapping.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"
#include "support/EngineFixture.h"

namespace dj {
namespace {

class ScreenMappingTest : public testing::EngineFixture {
  protected:
    Camera& makeCamera(Vec2 position, float size) {
        SceneObject& o = world.createObject("Main Camera");
        o.setTag("MainCamera");
        o.setPosition(position);
        auto& c = o.addComponent<Camera>();
        c.orthographicSize = size;
        return c;
    }
};

TEST_F(ScreenMappingTest, WindowPointsMapToTheWorldUnderThem) {
    struct Case {
        Vec2 window;
        Vec2 click;
        Vec2 world;
    };
    // A camera at (1, 2) seeing 8 units up and down.
    const Case cases[] = {
        {{540, 960}, {270, 480}, {1.0f, 2.0f}},                           // centre
        {{540, 960}, {0, 0}, {-3.5f, 10.0f}},                             // top left: 4.5 units left, 8 up
        {{540, 960}, {540, 960}, {5.5f, -6.0f}},                          // bottom right
        {{1080, 1920}, {1080, 0}, {5.5f, 10.0f}},                         // same view at twice the pixels
        {{960, 540}, {960, 270}, {1.0f + 8.0f * 960.0f / 540.0f, 2.0f}},  // landscape sees wider
        {{960, 540}, {480, 540}, {1.0f, -6.0f}},
    };
    for (const Case& c : cases) {
        Camera& camera = makeCamera({1.0f, 2.0f}, 8.0f);
        world.screen().setSize(c.window);
        const Vec2 w = windowToWorld(camera, c.click, world.screen().column());
        EXPECT_NEAR(w.x, c.world.x, 1e-4f)
            << c.window.x << "x" << c.window.y << " at " << c.click.x << "," << c.click.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4f)
            << c.window.x << "x" << c.window.y << " at " << c.click.x << "," << c.click.y;
        const Vec2 back = worldToWindow(camera, w, world.screen().column());
        EXPECT_NEAR(back.x, c.click.x, 1e-3f);
        EXPECT_NEAR(back.y, c.click.y, 1e-3f);
        world.destroyNow(camera.sceneObject());
    }
}

// A window wider than the widest shape shows the world in a centred column
// of that shape: its view is as wide as the column, and the sides are not
// the world's.
TEST_F(ScreenMappingTest, AWideWindowShowsTheWorldInAColumn) {
    Camera& camera = makeCamera({1.0f, 2.0f}, 8.0f);
    world.screen().setWidestAspect(0.75f);
    struct Case {
        Vec2 window;
        Vec2 click;
        Vec2 world;
    };
    const Case cases[] = {
        {{1600, 900}, {800, 450}, {1.0f, 2.0f}},     // the centres meet
        {{1600, 900}, {462.5f, 0}, {-5.0f, 10.0f}},  // the column's top left: 6 units left, 8 up
        {{1600, 900}, {1137.5f, 900}, {7.0f, -6.0f}},
        {{600, 900}, {0, 450}, {1.0f - 8.0f * 600.0f / 900.0f, 2.0f}},  // narrower than 3:4: all of it
    };
    for (const Case& c : cases) {
        world.screen().setSize(c.window);
        SCOPED_TRACE(::testing::Message() << c.window.x << "x" << c.window.y);
        const Rect column = world.screen().column();
        EXPECT_NEAR(camera.viewSize().x / camera.viewSize().y, column.size().x / column.size().y, 1e-5f);
        const Vec2 w = windowToWorld(camera, c.click, column);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        const Vec2 back = worldToWindow(camera, w, column);
        EXPECT_NEAR(back.x, c.click.x, 1e-3f);
        EXPECT_NEAR(back.y, c.click.y, 1e-3f);
    }
}

TEST(CanvasMapping, WindowPointsMapToTheCanvasLetterboxedToTheReference) {
    struct Case {
        Vec2 window;
        Vec2 click;
        Vec2 canvas;
    };
    const Vec2 reference{1080.0f, 1920.0f};
    const Case cases[] = {
        {{540, 960}, {0, 960}, {0, 0}},        // bottom left is the canvas origin
        {{540, 960}, {270, 480}, {540, 960}},  // same shape: half scale
        {{540, 960}, {540, 0}, {1080, 1920}},
        {{1080, 960}, {1080, 0}, {2160, 1920}},  // wider: the height fits, the canvas grows sideways
        {{540, 1920}, {540, 0}, {1080, 3840}},   // taller: the width fits, the canvas grows upwards
        {{270, 480}, {135, 120}, {540, 1440}},
    };
    for (const Case& c : cases) {
        const Vec2 p = windowToCanvas(c.click, c.window, reference);
        EXPECT_NEAR(p.x, c.canvas.x, 1e-3f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(p.y, c.canvas.y, 1e-3f) << c.window.x << "x" << c.window.y;
    }
}

// A world with a camera and a canvas with a 200-unit button at its centre.
struct ShownWorld {
    World world;
    Camera* camera = nullptr;
    ui::Canvas* canvas = nullptr;

    explicit ShownWorld(Vec2 screen) {
        world.log().quiet = true;
        world.screen().setSize(screen);
        SceneObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<Camera>();
        camera->orthographicSize = 8.0f;
        SceneObject& root = world.createObject("Canvas");
        root.addComponent<ui::RectTransform>();
        canvas = &root.addComponent<ui::Canvas>();
        ui::RectTransform& button = ui::RectTransform::create(world, "Button", &root);
        button.sizeDelta = {200.0f, 200.0f};
        button.sceneObject().addComponent<ui::Image>();
    }
    bool buttonAt(Vec2 window) const { return ui::anyHitNamed(ui::raycastAll(world, window), "Button"); }
};

// Each World has its own screen: its cameras, canvases and pointer mapping
// follow it, and drawing one world does not reshape another.
TEST(ScreenPerWorld, TwoWorldsInOneProcessKeepTheirOwnScreens) {
    ShownWorld phone({540.0f, 960.0f});
    ShownWorld tablet({1536.0f, 2048.0f});

    EXPECT_FLOAT_EQ(phone.camera->aspect(), 0.5625f);
    EXPECT_FLOAT_EQ(tablet.camera->aspect(), 0.75f);
    EXPECT_FLOAT_EQ(phone.canvas->scaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(tablet.canvas->scaleFactor(), 2048.0f / 1920.0f);
    // The button's edge, 100 units right of the centre, in each window.
    EXPECT_TRUE(phone.buttonAt({270.0f + 49.0f, 480.0f}));
    EXPECT_FALSE(phone.buttonAt({270.0f + 51.0f, 480.0f}));
    EXPECT_TRUE(tablet.buttonAt({768.0f + 106.0f, 1024.0f}));
    EXPECT_FALSE(tablet.buttonAt({768.0f + 108.0f, 1024.0f}));

    // The phone's window grows: drawing it there reshapes the phone alone.
    SceneRenderer renderer;
    renderer.drawOverlay = [](World& w, RenderBackend& b) { ui::drawUi(w, b); };
    RecordingRenderer target(720, 1440);
    target.beginFrame({});
    renderer.draw(phone.world, target);
    EXPECT_EQ(phone.world.screen().size(), (Vec2{720.0f, 1440.0f}));
    EXPECT_FLOAT_EQ(phone.camera->aspect(), 0.5f);
    EXPECT_FLOAT_EQ(phone.canvas->scaleFactor(), 720.0f / 1080.0f);
    EXPECT_EQ(tablet.world.screen().size(), (Vec2{1536.0f, 2048.0f}));
    EXPECT_FLOAT_EQ(tablet.camera->aspect(), 0.75f);
    EXPECT_TRUE(tablet.buttonAt({768.0f + 106.0f, 1024.0f}));
}

}  // namespace
}  // namespace dj
