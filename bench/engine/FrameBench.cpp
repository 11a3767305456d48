// One frame of a scene the size of a busy run: 300 objects, 60 rigid bodies
// and 20 running routines. Reports microseconds per frame, split into Box2D's
// own step and everything else the engine does.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

namespace {

using namespace dj;

// Drifts to and fro like a platform.
class Drifter : public Component {
  protected:
    void update() override {
        SceneObject& o = sceneObject();
        // Between the two bounds the direction stays as it was, so the turn comes in the update
        // after a bound is crossed. A 1/60 s frame moves it 0.1 units.
        if (o.position().x > 2.5f) direction_ = -1.0f;
        if (o.position().x < -2.5f) direction_ = 1.0f;
        o.translate({direction_ * 6.0f * world().clock().deltaTime, 0.0f});
    }

  private:
    float direction_ = 1.0f;
};

// Keeps one endless routine going per component, which supplies the benchmark's 20 running
// routines. Each wait of 0.05 to 0.3 s spans roughly 3 to 18 frames, so the wake-ups spread out.
class Pulse : public Component {
  protected:
    void start() override { startRoutine(run()); }

  private:
    Routine run() {
        for (;;) {
            co_await waitSeconds(world().random().range(0.05f, 0.3f));
            // The result is used unchecked, so an object with a Pulse must also have a
            // SpriteRenderer.
            sceneObject().getComponent<SpriteRenderer>()->color.a = world().random().range(0.5f, 1.0f);
        }
    }
};

void buildScene(World& world) {
    world.clock().fixedDeltaTime = 1.0f / 60.0f;
    SceneObject& floor = world.createObject("Floor");
    floor.setPosition({0.0f, -6.0f});
    floor.addComponent<BoxCollider>(Vec2{70.0f, 1.0f});
    // The step of 2 skips 0, putting walls at x -35 and 35, outside the row of bodies from -30 to
    // 29.
    for (int wall = -1; wall <= 1; wall += 2) {
        SceneObject& w = world.createObject("Wall");
        w.setPosition({wall * 35.0f, 0.0f});
        w.addComponent<BoxCollider>(Vec2{1.0f, 14.0f});
    }
    for (int i = 0; i < 60; ++i) {
        SceneObject& b = world.createObject("Body");
        // One row, as a run's bodies stand apart: each rests on the floor alone.
        b.setPosition({-30.0f + static_cast<float>(i) * 1.0f, -5.0f});
        b.addComponent<BoxCollider>(Vec2{0.6f, 0.6f});
        b.addComponent<RigidBody>().setFreezeRotation(false);
        b.addComponent<SpriteRenderer>();
    }
    SceneObject& area = world.createObject("Area");
    area.addComponent<BoxCollider>(Vec2{4.0f, 4.0f}, Vec2{}, true);
    for (int i = 0; i < 20; ++i) {
        SceneObject& p = world.createObject("Platform");
        p.setPosition({0.0f, 6.0f + static_cast<float>(i) * 1.82f});
        p.addComponent<BoxCollider>(Vec2{2.0f, 0.3f});
        p.addComponent<Drifter>();
        p.addComponent<SpriteRenderer>();
        p.addComponent<Pulse>();
    }
    // Filling by total keeps the scene at 300 when the counts above change: 84 objects exist by
    // here in a world that began empty, so 216 are added.
    while (world.objects().size() < 300) {
        SceneObject& d = world.createObject("Element_star");
        d.addComponent<SpriteRenderer>();
    }
}

void BM_Frame(benchmark::State& state) {
    World world;
    world.log().quiet = true;
    buildScene(world);
    for (int i = 0; i < 120; ++i) world.frame(1.0 / 60.0);  // settle the stack
    double box2dMs = 0.0;
    for (auto _ : state) {
        world.frame(1.0 / 60.0);
        // Box2D's profile covers its latest step only, in milliseconds, so this sum is right only
        // while a frame makes one step; buildScene sets the fixed step to the frame length for
        // that.
        box2dMs += world.physics().box2d().GetProfile().step;
    }
    const double frames = static_cast<double>(state.iterations());
    // 90 ms summed over 2000 frames gives 45 us. Subtract it from the reported time, also in
    // microseconds, for the engine's own share.
    state.counters["box2d_us"] = box2dMs * 1000.0 / frames;
    state.counters["objects"] = static_cast<double>(world.objects().size());
    state.counters["routines"] = static_cast<double>(world.scheduler().routineCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
