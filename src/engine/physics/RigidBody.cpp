/*
 * Keeps body settings and a Box2D body that may not exist yet in step. The setters store their
 * value first and push it on only if body_ is set; changes of type, mass or rotation lock go
 * through applySettings, which writes all settings again. Velocity has two homes: velocity_ while
 * there is no body, Box2D's own value once there is one.
 */
#include "engine/physics/RigidBody.h"

#include <box2d/box2d.h>

#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace dj {

void RigidBody::onEnable() {
    world().physics().bodyEnabled(*this);
}
void RigidBody::onDisable() {
    world().physics().bodyDisabled(*this);
}

// Writes velocity_ to the body as well, so a caller with a live body must first copy the current
// velocity into it, or the body falls back to an older speed.
void RigidBody::applySettings() {
    if (!body_) return;
    body_->SetType(type_ == BodyType::Dynamic     ? b2_dynamicBody
                   : type_ == BodyType::Kinematic ? b2_kinematicBody
                                                  : b2_staticBody);
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(linearDamping_);
    body_->SetFixedRotation(freezeRotation_);
    // Comes after SetType and SetFixedRotation, since both can make Box2D recompute the mass from
    // the shapes. Inertia scales with the mass: from mass 2 and inertia 0.5, a mass_ of 6 gives
    // ratio 3 and inertia 1.5.
    if (type_ == BodyType::Dynamic) {
        b2MassData md;
        body_->GetMassData(&md);
        const float ratio = md.mass > 0.0f ? mass_ / md.mass : 1.0f;
        md.mass = mass_;
        md.I = md.I > 0.0f ? md.I * ratio : mass_ * 0.1f;
        body_->SetMassData(&md);
    }
    body_->SetLinearVelocity({velocity_.x, velocity_.y});
    body_->SetAwake(true);
}

void RigidBody::setBodyType(BodyType type) {
    type_ = type;
    if (body_) {
        velocity_ = velocity();
        applySettings();
    }
}

void RigidBody::setMass(float mass) {
    mass_ = mass;
    if (body_) {
        velocity_ = velocity();
        applySettings();
    }
}

void RigidBody::setGravityScale(float scale) {
    gravityScale_ = scale;
    // Box2D does not wake a sleeping body for a new gravity scale.
    if (body_) {
        body_->SetGravityScale(scale);
        body_->SetAwake(true);
    }
}

void RigidBody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        velocity_ = velocity();
        applySettings();
    }
}

void RigidBody::setLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_) {
        body_->SetLinearDamping(damping);
        body_->SetAwake(true);
    }
}

Vec2 RigidBody::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody::setVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

void RigidBody::addForce(Vec2 force, ForceMode mode) {
    if (mode == ForceMode::Impulse) {
        // With no body, an impulse of 6 on mass 2 adds 3 to the stored velocity, while a Force has
        // no effect.
        if (body_)
            body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
        else if (mass_ > 0.0f)
            velocity_ += force / mass_;
        return;
    }
    // Box2D adds a force over the next step and clears it afterwards.
    if (body_) body_->ApplyForceToCenter({force.x, force.y}, true);
}

}  // namespace dj
