// The switch for slower platforms: drifting and sliding platforms and enemies
// move at 0.8 of their speed, on every run but a daily climb.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/GameSession.h"
#include "game/world/Bounce.h"
#include "game/world/EnemyManager.h"
#include "game/world/PlatformMovement.h"
#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

class SlowerPaceTest : public EngineFixture {
  protected:
    struct Travel {
        float drift, slide, enemy;
    };
    // How far each kind goes in 10 frames, from the same draws.
    Travel travel(bool slower, const std::string& dailyDate) {
        session.settings.slowerPlatforms = slower;
        session.daily.date = dailyDate;
        world.lend(&session);
        world.random().seed(7);
        SceneObject& drift = world.createObject("Platform_Drift");
        drift.addComponent<PlatformMovement>();
        SceneObject& slide = world.createObject("Move_Slide");
        slide.addComponent<Bounce>(Bounce::PlatformType::Move);
        SceneObject& enemy = world.createObject("Enemy_Walker");
        enemy.addComponent<EnemyManager>();
        step();  // each in its place, its speed drawn
        const Vec2 from[] = {drift.position(), slide.position(), enemy.position()};
        step(10);
        const Travel t{std::abs(drift.position().x - from[0].x), std::abs(slide.position().x - from[1].x),
                       std::abs(enemy.position().x - from[2].x)};
        for (SceneObject* o : {&drift, &slide, &enemy}) world.destroyNow(*o);
        return t;
    }
    GameSession session;
};

TEST_F(SlowerPaceTest, EverythingThatMovesSlowsButOnADailyClimb) {
    const Travel full = travel(false, "");
    ASSERT_GT(full.drift, 0.5f);
    ASSERT_GT(full.slide, 0.5f);
    ASSERT_GT(full.enemy, 0.3f);
    struct Case {
        bool slower;
        const char* daily;
        float pace;
    };
    for (const Case c :
         {Case{true, "", kSlowerPace}, Case{true, "2025-03-01", 1.0f}, Case{false, "2025-03-01", 1.0f}}) {
        const Travel t = travel(c.slower, c.daily);
        EXPECT_NEAR(t.drift, full.drift * c.pace, 1e-4f) << c.slower << c.daily;
        EXPECT_NEAR(t.slide, full.slide * c.pace, 1e-4f) << c.slower << c.daily;
        EXPECT_NEAR(t.enemy, full.enemy * c.pace, 1e-4f) << c.slower << c.daily;
    }
}

}  // namespace
}  // namespace dj::testing
