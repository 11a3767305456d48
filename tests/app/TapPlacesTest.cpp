// Where scripted taps and the bot press: points of the reference canvas on
// screens of any shape, the start panel's buttons by their field names, and
// a scripted session through the runner's frame loop.
#include "app/TapPlaces.h"

#include <gtest/gtest.h>

#include "app/FrameLoop.h"
#include "backends/sdl/SdlRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "support/DefeatSceneFixture.h"

namespace dj::testing {
namespace {

TEST(TapPlaces, AReferencePointLiesInTheMiddleOfAScreenOfAnyShape) {
    struct Case {
        Vec2 screen, reference, window;
    };
    // 540 x 960 is the reference at half size; 1080 x 2340 is taller, the
    // reference canvas 210 pixels from its top; 1440 x 1920 is wider.
    for (const Case& c :
         {Case{{540, 960}, {0, 0}, {0, 0}}, Case{{540, 960}, {1080, 1920}, {540, 960}},
          Case{{540, 960}, {540, 1500}, {270, 750}}, Case{{1080, 2340}, {0, 0}, {0, 210}},
          Case{{1080, 2340}, {540, 1920}, {540, 2130}}, Case{{1440, 1920}, {0, 960}, {180, 960}}}) {
        World w;
        w.screen().setSize(c.screen);
        const Vec2 at = referenceCanvasPoint(w, c.reference);
        EXPECT_NEAR(at.x, c.window.x, 1e-3f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(at.y, c.window.y, 1e-3f) << c.screen.x << "x" << c.screen.y;
    }
}

class TapPlacesTest : public DefeatSceneFixture {};

TEST_F(TapPlacesTest, TheStartButtonsAnswerToTheirFieldNamesWhateverTheyAreCalled) {
    load();
    defeat().resumeBtn->sceneObject().setName("Play");
    for (const char* field : {"resumeBtn", "adBtn", "characterBtn", "levelBtn"}) {
        SceneObject* element = namedElement(world, field);
        ASSERT_TRUE(element) << field;
        EXPECT_TRUE(element->getComponent<ui::Button>()) << field;
    }
    EXPECT_EQ(namedElement(world, "resumeBtn"), &defeat().resumeBtn->sceneObject());
    EXPECT_EQ(namedElement(world, "Play"), &defeat().resumeBtn->sceneObject());
    EXPECT_EQ(namedElement(world, "Question"), nullptr) << "on the hidden continue offer";
    EXPECT_EQ(namedElement(world, "Nothing"), nullptr);
}

// "1s@Question,3s@resumeBtn,4s" through the frame loop: a tap on a hidden
// element is skipped and logged, play is pressed at three seconds, and a tap
// on the play field at four starts the player.
TEST_F(TapPlacesTest, AScriptedSessionPressesPlayByName) {
    load();
    auto target = SdlRenderBackend::offscreen(540, 960, {});
    ASSERT_TRUE(target);
    SceneRenderer renderer;
    Options options;
    options.headless = true;
    options.frames = 300;
    options.taps = {{1.0 * 60, std::nullopt, "Question"},
                    {3.0 * 60, std::nullopt, "resumeBtn"},
                    {4.0 * 60, std::nullopt, ""}};
    FrameLoop loop(world, *target, renderer, options);
    ASSERT_TRUE(loop.runHeadless());
    EXPECT_EQ(world.clock().timeScale, 1.0f);
    EXPECT_TRUE(controller().isStarted);
    EXPECT_EQ(played("click"), 1);
    EXPECT_TRUE(world.log().contains("Question is not on the screen", LogLevel::Error));
}

}  // namespace
}  // namespace dj::testing
