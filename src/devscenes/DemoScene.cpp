/*
 * Registers a builder for a scene made of a camera, a floor with a collider but no rigid body, and
 * an object whose routine goes on adding falling boxes after the build has returned.
 */
#include "devscenes/DemoScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

namespace dj {

namespace {

// Drops a new box every half second of game time, up to a limit.
class BoxDropper : public Component {
  public:
    int dropped = 0;

  protected:
    void start() override { startRoutine(drop()); }

  private:
    Routine drop() {
        // The count is tested before each wait, so the first box comes after 0.5 s and the twelfth
        // and last after about 6 s, when the routine ends.
        while (dropped < 12) {
            co_await waitSeconds(0.5);
            SceneObject& box = world().createObject("Box");
            box.setPosition({world().random().range(-2.0f, 2.0f), 6.0f});
            auto& sprite = box.addComponent<SpriteRenderer>();
            sprite.sprite = "box";
            sprite.color = Color::rgb(0xffb347);
            box.addComponent<RigidBody>().setGravityScale(1.0f);
            box.addComponent<BoxCollider>(Vec2{0.8f, 0.8f});
            ++dropped;
        }
    }
};

void buildDemo(World& world) {
    SceneObject& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    SceneObject& floor = world.createObject("Floor");
    floor.setPosition({0.0f, -4.0f});
    floor.addComponent<BoxCollider>(Vec2{6.0f, 0.5f});
    floor.addComponent<SpriteRenderer>().size = {6.0f, 0.5f};
    // The dropper needs no reference to the floor or camera; it makes its boxes through its own
    // world.
    world.createObject("Dropper").addComponent<BoxDropper>();
}

}  // namespace

void registerDemoScene(World& world) {
    world.registerScene("EngineDemo", buildDemo);
}

}  // namespace dj
