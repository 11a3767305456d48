// The gallery drawn headless by the software renderer, checked where its
// drawings are: what sorts over what, the UI over the world, the looks of the
// button and the locked image.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/UiOverlay.h"
#include "backends/sdl/SdlRenderBackend.h"
#include "devscenes/GalleryScene.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ScreenMapping.h"
#include "engine/ui/RectTransform.h"
#include "game/art/GameFonts.h"
#include "support/EngineFixture.h"

namespace dj {
namespace {

class GalleryTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        auto settings =
            SdlRenderBackend::Settings::fromAssets(DRIFTJUMP_TEST_ASSETS_DIR, gameFonts(), &world.log());
        target = SdlRenderBackend::offscreen(540, 960, std::move(settings));
        ASSERT_TRUE(target);
        installUiOverlay(renderer);
        registerGalleryScene(world);
        world.screen().setSize(target->size());
        world.loadSceneNow("Gallery");
        step(20);
        target->beginFrame(SceneRenderer::clearColor(world));
        renderer.draw(world, *target);
        image = target->capture();
    }
    void TearDown() override {
        target.reset();
        EngineFixture::TearDown();
    }

    Color atWorld(Vec2 p) {
        const Vec2 px = worldToWindow(*SceneRenderer::mainCamera(world), p, world.screen().column());
        return image.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
    }
    // A point of a UI element, by fractions of its rectangle from the top left.
    Color atObject(const char* name, Vec2 at = {0.5f, 0.5f}) {
        const PixelRect r = ui::RectTransform::of(*world.find(name)).screenRect();
        return image.pixel(static_cast<int>(r.x + r.w * at.x), static_cast<int>(r.y + r.h * at.y));
    }

    std::unique_ptr<SdlRenderBackend> target;
    SceneRenderer renderer;
    Image image;
};

bool redOver(Color c) {
    return c.r > c.g + 0.2f && c.r > c.b + 0.2f;
}
bool greenOver(Color c) {
    return c.g > c.r + 0.2f && c.g > c.b + 0.1f;
}
bool blueOver(Color c) {
    return c.b > c.r + 0.2f && c.b > c.g + 0.1f;
}

TEST_F(GalleryTest, IsAPortraitPictureWithEverythingDrawn) {
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    EXPECT_EQ(world.log().count(LogLevel::Error), 0) << world.log().lines().front().text;
    // Far from blank: many colours, all of it opaque.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        ASSERT_EQ(image.rgba[i + 3], 255);
        colours.insert((image.rgba[i] >> 3) << 10 | (image.rgba[i + 1] >> 3) << 5 | (image.rgba[i + 2] >> 3));
    }
    EXPECT_GT(colours.size(), 500u);
    // Its theme, synthesised at start-up, plays.
    EXPECT_TRUE(std::any_of(audio.events().begin(), audio.events().end(), [](const SilentAudio::Event& e) {
        return e.action == "play" && e.clip == "gallery_theme";
    }));
    const auto png = dataDir / "gallery.png";
    ASSERT_TRUE(target->savePng(png.string()));
    EXPECT_GT(std::filesystem::file_size(png), 20000u);
}

TEST_F(GalleryTest, TilesCoverEachOtherBySortingOrder) {
    // Left (red, order 0) under middle (green, 2) over right (blue, 1).
    EXPECT_TRUE(redOver(atWorld({-3.5f, 3.3f})));
    EXPECT_TRUE(greenOver(atWorld({-2.6f, 3.3f})));
    EXPECT_TRUE(greenOver(atWorld({-1.4f, 3.2f})));
    EXPECT_TRUE(blueOver(atWorld({-0.3f, 3.4f})));
    // The mirrored critter's body (the other one hops), in front of the sky.
    const Color body = atWorld({2.8f, 3.55f});
    EXPECT_GT(body.r, 0.9f);
    EXPECT_GT(body.g, 0.55f);
    EXPECT_LT(body.b, 0.5f);
}

TEST_F(GalleryTest, UiLooksForButtonStatesAndLockedItems) {
    // Beside the caption.
    const Color normal = atObject("Button Normal", {0.1f, 0.5f});
    const Color pressed = atObject("Button Pressed", {0.1f, 0.5f});
    EXPECT_TRUE(greenOver(normal));
    EXPECT_TRUE(greenOver(pressed));
    EXPECT_LT(pressed.g, normal.g - 0.1f);  // held down: darker

    const Color open = atObject("Unlocked");
    const Color locked = atObject("Locked");
    EXPECT_GT(open.r, open.b + 0.3f);
    EXPECT_NEAR(locked.r, locked.g, 0.02f);
    EXPECT_NEAR(locked.g, locked.b, 0.02f);

    // The scroll view shows its content dragged part-way to the left, clipped to the view.
    const PixelRect view = ui::RectTransform::of(*world.find("Scroll View")).screenRect();
    const PixelRect content = ui::RectTransform::of(*world.find("Content")).screenRect();
    EXPECT_LT(content.x, view.x - 10.0f);
    const Color outside = image.pixel(static_cast<int>(view.x - 3), static_cast<int>(view.center().y));
    EXPECT_FALSE(redOver(outside) || greenOver(outside));
}

}  // namespace
}  // namespace dj
