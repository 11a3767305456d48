// A run that stands still for long: the platforms that keep coming far above
// the view rest, no more than a few of them, and those that the view comes
// near wake and drift on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "game/core/Tuning.h"
#include "game/world/PlatformMovement.h"
#include "game/world/PlatformSpawner.h"
#include "support/GameSceneFixture.h"

namespace dj::testing {
namespace {

class StandingStillTest : public GameSceneFixture {
  protected:
    struct Count {
        int made = 0;
        int drifting = 0;  // moving on an active object
    };
    Rect view() { return world.findWithTag("MainCamera")->getComponent<Camera>()->viewRect(); }
    Count count() const {
        Count c;
        for (const auto& o : world.objects()) {
            auto* m = o->getComponent<PlatformMovement>();
            if (!m) continue;
            ++c.made;
            c.drifting += o->activeInHierarchy();
        }
        return c;
    }
};

TEST_F(StandingStillTest, FarPlatformsRestAndWakeWhereTheirDriftTookThem) {
    play();
    step(60 * 180);  // three minutes on the start platform
    const Count still = count();
    // Those within reach of the view: its height and the rest line over it in
    // steps, and a few below it on their way out; and those resting over it.
    EXPECT_LE(still.drifting,
              static_cast<int>((view().size().y + tuning::kDriftRestAboveView) / tuning::kStep) + 4);
    EXPECT_EQ(still.made - still.drifting, static_cast<int>(PlatformSpawner::kMostResting));
    std::vector<Ref<SceneObject>> resting;
    for (const auto& o : world.objects())
        if (o->getComponent<PlatformMovement>() && !o->activeInHierarchy()) resting.emplace_back(o.get());

    // The view rises 15 units at once (the player floats until the first tap).
    SceneObject& player = *world.findWithTag("Player");
    player.setPosition(player.position() + Vec2{0.0f, 15.0f});
    step();
    const float reach = view().max.y + tuning::kDriftRestAboveView;
    int woken = 0;
    for (const auto& o : resting) {
        ASSERT_TRUE(o);
        auto* m = o->getComponent<PlatformMovement>();
        EXPECT_EQ(o->activeInHierarchy(), o->position().y <= reach) << o->position().y;
        if (!o->activeInHierarchy()) continue;
        ++woken;
        EXPECT_LE(std::abs(o->position().x), 2.5f + m->currentSpeed() / 60.0f) << o->position().y;
    }
    EXPECT_GE(woken, 6);
}

}  // namespace
}  // namespace dj::testing
