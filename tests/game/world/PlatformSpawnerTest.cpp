/*
 * Runs a platform spawner in an otherwise empty world and checks when, where and from which
 * template it makes platforms, and which objects its own trigger area removes. The spawner makes
 * its first platform in the first frame, then one each time its timer runs out, each a fixed step
 * higher and at x -10.5 or 10.5. The tests find the results by name among the world's objects and
 * rely on those being listed in order of creation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/world/PlatformSpawner.h"
#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

class PlatformSpawnerTest : public EngineFixture {
  protected:
    PlatformSpawnerTest() {
        SceneObject& o = world.createObject("PlatformSpawner");
        // Far below the first platform at -3.58, so the removal area doesn't reach the platforms
        // the spawner makes.
        o.setPosition({0.0f, -40.0f});
        o.addComponent<BoxCollider>(Vec2{30.0f, 2.0f}, Vec2{}, true);
        spawner = &o.addComponent<PlatformSpawner>();
        spawner->platfromPrefabs = {{"Platform_A",
                                     [](SceneObject& p) {
                                         p.addComponent<BoxCollider>(Vec2{1.6f, 0.36f});
                                     }},
                                    {"Platform_B", [](SceneObject& p) {
                                         p.addComponent<BoxCollider>(Vec2{1.6f, 0.36f});
                                     }}};
    }

    std::vector<SceneObject*> platforms() const {
        std::vector<SceneObject*> found;
        // The underscore matters: the spawner's own object is called "PlatformSpawner" and would
        // be counted without it.
        for (const auto& o : world.objects())
            if (o->nameStartsWith("Platform_")) found.push_back(o.get());
        return found;
    }

    PlatformSpawner* spawner = nullptr;
};

TEST_F(PlatformSpawnerTest, FirstPlatformInTheFirstFrameThenOneStepHigherOneToTwoSecondsLater) {
    step();
    auto made = platforms();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FLOAT_EQ(made[0]->position().y, -3.58f);
    EXPECT_FLOAT_EQ(std::abs(made[0]->position().x), 10.5f);
    EXPECT_EQ(made[0]->name().find("(Clone)") != std::string::npos, true);
    const float timer = spawner->instantiationTimer;
    EXPECT_GE(timer, 1.0f);
    EXPECT_LE(timer, 2.0f);

    int frames = 0;
    // A timer of at most 2 s runs out within about 120 frames, so 200 only guards against an
    // endless loop.
    while (platforms().size() == 1 && frames < 200) {
        step();
        ++frames;
    }
    made = platforms();
    ASSERT_EQ(made.size(), 2u);
    // The timer is checked once a frame, so 1.505 s runs out in frame 91, at 1.517 s.
    EXPECT_NEAR(frames / 60.0f, timer, 1.0f / 60.0f + 1e-4f);
    EXPECT_FLOAT_EQ(made[1]->position().y, -3.58f + 1.82f);
    EXPECT_GE(spawner->instantiationTimer, 1.0f);  // a new draw; the overshoot is dropped
    EXPECT_LE(spawner->instantiationTimer, 2.0f);
}

TEST_F(PlatformSpawnerTest, AFrameLongerThanTheTimerMakesOnlyOnePlatform) {
    // Raised so that a frame of 5 s is not cut short. Even two timers of 2 s would fit in it, yet
    // just one platform may come.
    world.clock().maximumDeltaTime = 10.0f;
    step();
    step(1, 5.0);
    EXPECT_EQ(platforms().size(), 2u);
    step(1, 5.0);
    EXPECT_EQ(platforms().size(), 3u);
    EXPECT_FLOAT_EQ(platforms().back()->position().y, -3.58f + 2.0f * 1.82f);
}

TEST_F(PlatformSpawnerTest, HeightsClimbEvenlyAndBothSidesAndTemplatesAreUsed) {
    world.clock().fixedDeltaTime = 1.0f / 60.0f;
    // Over 2400 frames, with at most 121 between platforms, at least 20 are made.
    step(60 * 40);
    const auto made = platforms();
    ASSERT_GE(made.size(), 20u);
    bool left = false, right = false, a = false, b = false;
    for (std::size_t k = 0; k < made.size(); ++k) {
        EXPECT_NEAR(made[k]->position().y, -3.58f + 1.82f * static_cast<float>(k), 1e-3f);
        left |= made[k]->position().x == -10.5f;
        right |= made[k]->position().x == 10.5f;
        a |= made[k]->nameStartsWith("Platform_A");
        b |= made[k]->nameStartsWith("Platform_B");
    }
    EXPECT_TRUE(left && right && a && b);
}

// The timer runs on scaled time, so 600 frozen frames add nothing, while the first platform
// doesn't wait for it.
TEST_F(PlatformSpawnerTest, StandsStillWhileFrozenExceptForTheFirstPlatform) {
    world.clock().timeScale = 0.0f;
    step(600);
    EXPECT_EQ(platforms().size(), 1u);
}

TEST_F(PlatformSpawnerTest, ItsAreaRemovesPlatformsAndElementsByCaseSensitivePrefix) {
    std::vector<Ref<SceneObject>> entrants;
    // "Platform(Clone)" goes, so no underscore is needed there, but "Elements" stays because the
    // other prefix is "Element_".
    const std::vector<std::pair<std::string, bool>> cases{
        {"Platform_Start", true}, {"Platform(Clone)", true}, {"Element_Cloud(Clone)", true},
        {"element_Cloud", false}, {"platform", false},       {"Elements", false},
        {"Player", false},        {"MyPlatform", false}};
    // Eight entrants 3 units apart reach from -12 to 9, inside the area's -15 to 15.
    float x = -12.0f;
    for (const auto& [name, gone] : cases) {
        SceneObject& o = world.createObject(name);
        o.setPosition({x, -40.0f});
        o.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
        entrants.emplace_back(o);
        x += 3.0f;
    }
    step(2);
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(!entrants[i], cases[i].second) << cases[i].first;
}

}  // namespace
}  // namespace dj::testing
