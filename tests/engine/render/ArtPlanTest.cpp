// What is prepared ahead of drawing: every drawing of the scene and of its
// preloaded templates at each size its looks give it, and the art a frame
// lacks, asked for all at once before the frame is drawn.
#include "engine/render/ArtPlan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace dj {
namespace {

// A backend that has art only of the names it was told and records what it
// was asked to prepare.
class PreparingRenderer : public RecordingRenderer {
  public:
    using RecordingRenderer::RecordingRenderer;
    bool artReady(std::string_view name, int width, int height, float rotation) override {
        return std::find(ready.begin(), ready.end(), ArtSize{std::string(name), width, height, rotation}) !=
               ready.end();
    }
    void prepareArt(const std::vector<ArtSize>& sizes, bool wait) override {
        asked.push_back({sizes, wait});
        ready.insert(ready.end(), sizes.begin(), sizes.end());
    }
    void prepareSoon(const std::vector<ArtSize>& sizes) override { soon.push_back(sizes); }
    std::vector<ArtSize> ready;
    std::vector<std::pair<std::vector<ArtSize>, bool>> asked;
    std::vector<std::vector<ArtSize>> soon;
};

class ArtPlanTest : public testing::EngineFixture {
  protected:
    ArtPlanTest() {
        SceneObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>().orthographicSize = 8.0f;  // 60 px per unit at 960 px
    }
    SpriteRenderer& sprite(SceneObject& o, const std::string& name, Vec2 size) {
        auto& s = o.addComponent<SpriteRenderer>();
        s.sprite = name;
        s.size = size;
        return s;
    }
    // A square sprite of one unit at `at`.
    void placed(const std::string& name, Vec2 at) {
        SceneObject& o = world.createObject(name);
        o.setPosition(at);
        sprite(o, name, {1.0f, 1.0f});
    }
    static bool has(const std::vector<ArtSize>& plan, const ArtSize& size) {
        return std::find(plan.begin(), plan.end(), size) != plan.end();
    }
    // One frame of the scene, drawn into `target`.
    void drawFrame() {
        target.beginFrame({});
        renderer.draw(world, target);
    }

    PreparingRenderer target{540, 960};
    SceneRenderer renderer;
};

TEST_F(ArtPlanTest, TakesEveryDrawingAtTheSizesAndFramesOfItsLooks) {
    SceneObject& hero = world.createObject("Hero");
    SceneObject& body = world.createObject("Body", &hero);
    sprite(body, "hero", {1.0f, 2.0f});
    auto& animator = hero.addComponent<Animator>();
    LookTimeline pop;
    pop.keys = {{0.0f, Look{{}, {2.0f, 1.0f}}}, {0.5f, Look{}}};
    pop.frames = {"hero_blink"};
    animator.addState({"Pop", 0.0f, false, "", {{"Body", pop}}});

    SceneObject& hidden = world.createObject("Hidden");
    sprite(hidden, "later", {1.0f, 1.0f});
    hidden.setActive(false);

    world.preload({"Coin", [](SceneObject& coin) {
                       auto& s = coin.addComponent<SpriteRenderer>();
                       s.sprite = "coin";
                       s.size = {0.5f, 0.5f};
                   }});
    const std::size_t objects = world.objects().size();

    // The pop shows now: its frame stands in for the sprite.
    const auto lean = planArt(world, {540.0f, 960.0f});
    EXPECT_TRUE(has(lean, {"hero_blink", 60, 120}));
    EXPECT_FALSE(has(lean, {"hero_blink", 120, 120}));
    const auto plan = planArt(world, {540.0f, 960.0f}, true);
    EXPECT_EQ(plan.front(), (ArtSize{"hero_blink", 60, 120}));  // at scale 1 first
    EXPECT_TRUE(has(plan, {"hero_blink", 120, 120}));           // the pop's start
    EXPECT_TRUE(has(plan, {"later", 60, 60}));                  // inactive, to be shown later
    EXPECT_TRUE(has(plan, {"coin", 30, 30}));                   // from the template
    EXPECT_EQ(world.objects().size(), objects);                 // its copy is gone again
    // Between: the pop's sizes as drawn at 60 frames a second.
    const auto wide = std::count_if(plan.begin(), plan.end(), [](const ArtSize& s) {
        return s.name == "hero_blink" && s.width > 60 && s.width < 120 && s.height == 120;
    });
    EXPECT_GE(wide, 25);
}

TEST_F(ArtPlanTest, AFrameAsksForTheArtItLacksAllAtOnceBeforeDrawing) {
    sprite(world.createObject("A"), "a", {1.0f, 1.0f});
    sprite(world.createObject("B"), "b", {2.0f, 1.0f});
    step();
    drawFrame();
    ASSERT_EQ(target.asked.size(), 1u);
    EXPECT_EQ(target.asked[0].first, (std::vector<ArtSize>{{"a", 60, 60}, {"b", 120, 60}}));
    EXPECT_TRUE(target.asked[0].second);
    renderer.draw(world, target);
    EXPECT_EQ(target.asked.size(), 1u);  // ready now
}

// Art that is about to come into view is asked for without waiting; art far
// from it, not at all.
TEST_F(ArtPlanTest, ArtAboutToComeIntoViewIsMadeOnTheSide) {
    placed("seen", {0.0f, 0.0f});
    placed("above", {0.0f, 14.0f});  // the view is 16 units high and 9 wide
    placed("beside", {-7.0f, 0.0f});
    placed("far", {0.0f, 60.0f});
    step();
    drawFrame();
    ASSERT_EQ(target.asked.size(), 1u);
    EXPECT_EQ(target.asked[0].first, (std::vector<ArtSize>{{"seen", 60, 60}}));
    ASSERT_EQ(target.soon.size(), 1u);
    EXPECT_EQ(target.soon[0], (std::vector<ArtSize>{{"above", 60, 60}, {"beside", 60, 60}}));
}

}  // namespace
}  // namespace dj
