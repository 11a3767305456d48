/*
 * Decides whether a contact is a landing and, if it is, applies the upward force before telling
 * any Launch on the body.
 */
#include "game/world/PushRule.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "game/world/SolidBox.h"

namespace dj {

bool pushUp(SceneObject& other, const SceneObject& surface, float force, Launch::Throw kind) {
    auto* body = other.getComponent<RigidBody>();
    if (!body || body->velocity().y > kRising) return false;
    const BoxCollider* own = solidBox(surface);
    const BoxCollider* theirs = solidBox(other);
    // With either solid box missing this test is skipped, and the push goes ahead.
    if (own && theirs && theirs->bounds().min.y < own->bounds().center().y) return false;
    body->addForce({0.0f, force});
    if (auto* launch = other.getComponent<Launch>()) launch->begin(kind);
    return true;
}

}  // namespace dj
