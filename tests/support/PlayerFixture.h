#pragma once

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/EventManager.h"
#include "game/core/GameSession.h"
#include "game/core/Tuning.h"
#include "game/player/Controller.h"
#include "support/EngineFixture.h"

namespace dj::testing {

// A bus, a still platform and the player standing on it, shaped as in the
// game: its box, mass and "Left"/"Right" side areas come from the tuning.
class PlayerFixture : public EngineFixture {
  protected:
    // For a case that adds the progress record's manager.
    GameSession session;
    PlayerFixture() {
        world.clock().fixedDeltaTime = tuning::kFixedDeltaTime;
        world.createObject("EventManager").addComponent<EventManager>();
    }

    SceneObject& platform(const std::string& name, Vec2 at, Vec2 size = tuning::kPlatformBox) {
        SceneObject& o = world.createObject(name);
        o.setPosition(at);
        o.addComponent<BoxCollider>(size);
        return o;
    }

    // The player standing on `feetY` (its box rests a contact gap higher).
    Controller& player(float feetY = 0.0f, float x = 0.0f) {
        SceneObject& p = world.createObject("Player");
        p.setTag("Player");
        p.setPosition({x, feetY + tuning::kContactGap + tuning::kPlayerBox.y * 0.5f});
        auto& body = p.addComponent<RigidBody>();
        body.setMass(tuning::kPlayerMass);
        p.addComponent<BoxCollider>(tuning::kPlayerBox);
        for (const char* side : {"Left", "Right"}) {
            SceneObject& area = world.createObject(side, &p);
            const float sx =
                std::string(side) == "Left" ? -tuning::kSideAreaOffset.x : tuning::kSideAreaOffset.x;
            area.setLocalPosition({sx, tuning::kSideAreaOffset.y});
            area.addComponent<BoxCollider>(tuning::kSideAreaSize, Vec2{}, true);
        }
        return p.addComponent<Controller>();
    }

    // A platform under the player's feet, as in the scene.
    SceneObject& ground(float feetY = 0.0f, const std::string& name = "Platform_Ground") {
        return platform(name, {0.0f, feetY - tuning::kPlatformBox.y * 0.5f});
    }

    // Where the player stands: the bottom of its box less the contact gap.
    static float feet(const Controller& c) {
        return c.sceneObject().position().y - tuning::kPlayerBox.y * 0.5f - tuning::kContactGap;
    }
    static Vec2 velocity(const Controller& c) { return c.rb2d->velocity(); }
};

}  // namespace dj::testing
