#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;

namespace dj {

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode {
    Force,   // applied over the next physics step: velocity changes by F * dt / mass
    Impulse  // velocity changes by F / mass at once
};

// A Box2D body for its scene object; the object's box colliders are its shapes.
// Settings made before the body exists are kept and applied when it is made.
class RigidBody final : public Component {
  public:
    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);
    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class Physics;
    void applySettings();

    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = true;
    float linearDamping_ = 0.0f;
    Vec2 velocity_;  // while no body exists
    b2Body* body_ = nullptr;
};

}  // namespace dj
