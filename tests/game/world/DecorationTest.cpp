// The background: decorations at landings, and the parallax layers.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "game/core/GameSession.h"
#include "game/scene/Decorations.h"
#include "game/world/CameraSway.h"
#include "game/world/LevelElementSpawner.h"
#include "game/world/Parallax.h"
#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

class DecorationTest : public EngineFixture {
  protected:
    GameSession session;
    DecorationTest() { player.setPosition({0.0f, 10.0f}); }

    // What one landing places: the names of the new decorations.
    std::vector<SceneObject*> land() {
        const std::size_t before = world.objects().size();
        spawner.spawnRandomLevelElement();
        std::vector<SceneObject*> placed;
        for (std::size_t i = before; i < world.objects().size(); ++i)
            placed.push_back(world.objects()[i].get());
        return placed;
    }
    static bool isStarField(const SceneObject& o) { return o.nameStartsWith("Element_Stars_"); }

    SceneObject& player = world.createObject("Player");
    LevelElementSpawner& spawner = buildDecorations(player);
};

// Star fields at any landing, about two landings in three; one larger element
// on every fourth, never a star field; circles scaled alike in all axes from
// half to full size, nothing else scaled; all 14 and a little above the
// player, from -6 to 6 across.
TEST_F(DecorationTest, StarFieldsComeOftenAndALargerElementOnEveryFourthLanding) {
    int fields = 0, circles = 0;
    std::map<std::string, int> large;
    for (int landing = 1; landing <= 2000; ++landing) {
        int larger = 0;
        for (SceneObject* o : land()) {
            if (o->parent()) continue;
            ASSERT_TRUE(o->nameStartsWith("Element_")) << o->name();
            ASSERT_TRUE(o->getComponent<BoxCollider>() && o->getComponent<BoxCollider>()->isTrigger());
            const Vec2 at = o->position();
            EXPECT_TRUE(at.x >= -6.0f && at.x <= 6.0f);
            EXPECT_TRUE(at.y >= 24.2f && at.y <= 27.0f) << at.y;
            if (isStarField(*o)) {
                ++fields;
                EXPECT_EQ(o->localScale(), Vec2(1.0f, 1.0f));
                continue;
            }
            ++larger;
            ++large[o->name().substr(8, o->name().find('(') - 8)];
            const Vec2 s = o->localScale();
            if (o->nameStartsWith("Element_Circle_")) {
                ++circles;
                EXPECT_EQ(s.x, s.y);
                EXPECT_TRUE(s.x >= 0.5f && s.x <= 1.0f) << s.x;
            } else {
                EXPECT_EQ(s, Vec2(1.0f, 1.0f)) << o->name();
            }
        }
        EXPECT_EQ(larger, landing % 4 == 0 ? 1 : 0) << landing;
        if (landing % 100 == 0)
            for (const auto& o : world.objects())
                if (o->nameStartsWith("Element_")) world.destroy(*o);
        step();
    }
    // Some star field: 1 - (6/7)^7 of the landings.
    EXPECT_NEAR(fields, 2000 * 0.66, 60);
    EXPECT_EQ(large.size(), 26u) << "every larger element comes";
    EXPECT_NEAR(circles, 500 * 3 / 26, 20);
}

class ParallaxTest : public EngineFixture {
  protected:
    ParallaxTest() {
        camera.setTag("MainCamera");
        for (int i = 0; i < 3; ++i) parallax.Backgrounds.emplace_back(world.createObject("Layer", &camera));
        parallax.ParallaxScale = 0.5f;
    }
    float layerX(int i) const { return parallax.Backgrounds[static_cast<std::size_t>(i)]->position().x; }

    SceneObject& camera = world.createObject("Camera");
    Parallax& parallax = world.createObject("Parallax").addComponent<Parallax>();
};

// Layers riding on the camera: a move of the camera by 1 to the right moves
// layer i back by 0.5 x (1 + i x factor) of it, at once when the smoothing
// takes all of it in a frame, a part of it otherwise.
TEST_F(ParallaxTest, LayersShiftAgainstTheCamerasSidewaysMoveOnly) {
    struct Case {
        float factor, smoothing;
        float shifts[3];
    };
    const Case cases[] = {{0.0f, 60.0f, {-0.5f, -0.5f, -0.5f}},
                          {-0.25f, 60.0f, {-0.5f, -0.375f, -0.25f}},
                          {0.5f, 120.0f, {-0.5f, -0.75f, -1.0f}},
                          {0.0f, 30.0f, {-0.25f, -0.25f, -0.25f}}};
    for (const Case& c : cases) {
        parallax.ParallaxReductionFactor = c.factor;
        parallax.Smoothing = c.smoothing;
        camera.setPosition({0.0f, 0.0f});
        step();
        for (auto& layer : parallax.Backgrounds) layer->setLocalPosition({});
        camera.setPosition({0.0f, 7.0f});  // only up: the layers stay
        step();
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(layerX(i), 0.0f);
        camera.setPosition({1.0f, 7.0f});
        const float before[3] = {layerX(0), layerX(1), layerX(2)};
        step();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(layerX(i) - before[i], c.shifts[i], 1e-5f) << c.factor << " " << i;
    }
}

// The camera sways a little to show the layers' depth, and keeps still with
// less motion on.
TEST_F(DecorationTest, TheCameraSwaysUnlessLessMotionIsAsked) {
    SceneObject& camera = world.createObject("Camera", &player);
    auto& sway = camera.addComponent<CameraSway>();
    sway.amplitude = 0.3f;
    sway.period = 4.0f;
    step(60);  // a quarter of the way: at the far side
    EXPECT_NEAR(camera.localPosition().x, 0.3f, 0.01f);
    world.lend(&session);
    session.settings.reducedMotion = true;
    step();
    EXPECT_EQ(camera.localPosition().x, 0.0f);
}

}  // namespace
}  // namespace dj::testing
