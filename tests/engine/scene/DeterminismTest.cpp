/*
 * Runs the same random physics scene several times and compares hashes of the final state. play()
 * seeds a fresh world, lets a routine drop boxes while taps push them, and returns the hash after
 * 600 frames. Equal seeds must give equal hashes, and the other seed a different one.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/StateHash.h"
#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

// Boxes with random sizes rain onto a floor; a tap kicks the last one up.
class Rain : public Component {
  protected:
    void start() override { startRoutine(rain()); }
    void update() override {
        if (world().input().pointerDown() && last_)
            last_->getComponent<RigidBody>()->addForce({world().random().range(-50.0f, 50.0f), 400.0f});
    }

  private:
    Routine rain() {
        // Forty waits of at most 0.2 s take about 8 s, so every box has dropped before the 10 s
        // run ends.
        for (int i = 0; i < 40; ++i) {
            co_await waitSeconds(world().random().range(0.05f, 0.2f));
            SceneObject& b = world().createObject("Box" + std::to_string(i));
            b.setPosition({world().random().range(-3.0f, 3.0f), 8.0f});
            b.addComponent<BoxCollider>(Vec2{world().random().range(0.2f, 0.8f), 0.4f});
            b.addComponent<RigidBody>().setFreezeRotation(false);
            last_ = &b;
        }
    }
    Ref<SceneObject> last_;
};

std::uint64_t play(std::uint64_t seed) {
    World world;
    world.log().quiet = true;
    world.random().seed(seed);
    SceneObject& floor = world.createObject("Floor");
    floor.setPosition({0.0f, -4.0f});
    floor.addComponent<BoxCollider>(Vec2{10.0f, 0.5f});
    world.createObject("Rain").addComponent<Rain>();
    for (int frame = 0; frame < 600; ++frame) {
        // Taps fall on frames 25, 75 and so on up to 575, twelve in all. The first comes after
        // about 0.42 s, when a box already exists.
        if (frame % 50 == 25) {
            world.input().press({100.0f, 100.0f});
            world.input().release();
        }
        world.frame(1.0 / 60.0);
    }
    return stateHash(world);
}

TEST(DeterminismTest, SameSeedAndTapsGiveTheSameState) {
    const auto first = play(1234);
    EXPECT_EQ(first, play(1234));
    EXPECT_NE(first, play(99));
}

}  // namespace
}  // namespace dj::testing
