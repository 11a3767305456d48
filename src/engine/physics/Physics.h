#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

class b2World;
class b2Body;

namespace dj {

class World;
class SceneObject;
class RigidBody;
class BoxCollider;

// The 2D physics of one World on Box2D. Solid boxes are Box2D fixtures; trigger
// areas are tested against every collider after each step, so any two boxes
// can meet one. Contacts and trigger events are collected and delivered after
// the step, never from inside Box2D's callbacks.
class Physics {
  public:
    explicit Physics(World& world);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    void step(float dt);

    // Solid colliders whose boxes overlap the given box, seen where their objects
    // stand now (also just after a move); trigger areas are skipped.
    std::vector<BoxCollider*> overlapBox(Vec2 center, Vec2 size) const;

    std::uint64_t stepCount() const { return steps_; }
    int bodyCount() const;
    b2World& box2d() { return *box2d_; }

    // ---- used by the components
    void colliderEnabled(BoxCollider& collider);
    void colliderDisabled(BoxCollider& collider);
    void colliderChanged(BoxCollider& collider);
    void bodyEnabled(RigidBody& body);
    void bodyDisabled(RigidBody& body);

  private:
    struct Entry;
    struct Pair {
        Ref<BoxCollider> a, b;
        std::uint64_t keyA, keyB;
    };
    class Listener;

    Entry* entryFor(SceneObject& object);
    void rebuild(SceneObject& object);
    void dropEntry(SceneObject& object);
    void syncBodiesFromObjects();
    void syncObjectsFromBodies();
    void deliverContacts();
    void updateTriggers();
    void leaveAllTriggers(BoxCollider& collider);
    void deliverTrigger(BoxCollider& a, BoxCollider& b, bool enter);
    const SceneObject* bodyOwner(BoxCollider& collider) const;

    World& world_;
    std::unique_ptr<b2World> box2d_;
    std::unique_ptr<Listener> listener_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<BoxCollider*> colliders_;  // enabled, in the order they were enabled
    std::vector<Pair> triggerPairs_;       // sorted by key
    std::uint64_t nextSerial_ = 1;
    std::uint64_t steps_ = 0;
    unsigned bodyChanges_ = 0;  // rigid bodies enabled or disabled so far
};

}  // namespace dj
