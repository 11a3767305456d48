/*
 * Keeps Box2D bodies and scene objects in step and turns their meetings into component callbacks.
 * Each object with an enabled rigid body or a solid box has an entry holding its body, and changes
 * to those components lead back to one rebuild routine. A step pushes moved objects into Box2D,
 * simulates, copies the poses back, then delivers contacts and finally compares trigger overlaps
 * with those of the step before. Handlers may change colliders while events are delivered, so
 * event lists are detached or updated before handlers run.
 */
#include "engine/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"

namespace dj {

namespace {
constexpr float kDegreesPerRadian = 57.29577951308232f;

b2BodyType toBox2d(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            break;
    }
    return b2_staticBody;
}

// Relies on rebuild() having stored the collider's address in the fixture's user data.
BoxCollider* colliderOf(b2Fixture* fixture) {
    return reinterpret_cast<BoxCollider*>(fixture->GetUserData().pointer);
}

// Bodies resting against `body` and in its way, which a move of it or the loss of
// one of its shapes must wake: Box2D itself only wakes them through a contact
// that one of the two awake bodies updates.
void wakeAround(b2Body& body) {
    // The contact list names the neighbours known from the last update, even when the body has
    // just been moved.
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    // A static body goes on to wake whatever lies around its shapes at its present transform,
    // which finds bodies at the new place that have no contact with it yet.
    if (body.GetType() != b2_staticBody) return;
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            fixture->GetBody()->SetAwake(true);
            // Returning true keeps the query going; false would stop it at the first fixture.
            return true;
        }
    } waker;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body.GetTransform(), i);
            body.GetWorld()->QueryAABB(&waker, box);
        }
}
}  // namespace

// The object whose rigid body carries this collider's object: colliders that
// share a body never meet each other. Looked for again only after the
// hierarchy or a rigid body has changed.
const SceneObject* Physics::bodyOwner(BoxCollider& collider) const {
    // Either counter moving changes the sum and makes the cached owner stale.
    const unsigned stamp = world_.hierarchyVersion() + bodyChanges_;
    if (collider.owner_ && collider.ownerStamp_ == stamp) return collider.owner_;
    // Without an enabled rigid body on the object or its ancestors, the object counts as its own
    // owner. Otherwise the nearest one upwards wins.
    collider.owner_ = &collider.sceneObject();
    for (const SceneObject* o = &collider.sceneObject(); o; o = o->parent())
        if (auto* rb = o->getComponent<RigidBody>(); rb && rb->isActiveAndEnabled()) {
            collider.owner_ = o;
            break;
        }
    collider.ownerStamp_ = stamp;
    return collider.owner_;
}

// Links an object to its body. syncedVersion is the transform version last exchanged in either
// direction, so a different version on the object means that something else moved it. rigidBody
// stays null when the body exists only to carry solid boxes.
struct Physics::Entry {
    SceneObject* object;
    b2Body* body = nullptr;
    RigidBody* rigidBody = nullptr;
    unsigned syncedVersion = 0;
    Vec2 syncedScale{1, 1};
    bool awake = true;  // at the last step
};

// Box2D calls these from inside its step (or while a fixture is destroyed);
// they only write the event down.
class Physics::Listener : public b2ContactListener {
  public:
    // The colliders are held as Ref and tested again at delivery, since an earlier handler may
    // have destroyed one.
    struct Event {
        Ref<BoxCollider> a, b;
        bool begin;
    };
    void BeginContact(b2Contact* contact) override { record(contact, true); }
    void EndContact(b2Contact* contact) override { record(contact, false); }
    std::vector<Event> events;

  private:
    void record(b2Contact* contact, bool begin) {
        events.push_back({colliderOf(contact->GetFixtureA()), colliderOf(contact->GetFixtureB()), begin});
    }
};

Physics::Physics(World& world)
    : world_(world),
      box2d_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>()) {
    box2d_->SetContactListener(listener_.get());
}

Physics::~Physics() {
    // Members are destroyed in reverse order, so the listener goes before the world; detaching it
    // leaves the world no dangling pointer.
    box2d_->SetContactListener(nullptr);
}

Vec2 Physics::gravity() const {
    const b2Vec2 g = box2d_->GetGravity();
    return {g.x, g.y};
}

void Physics::setGravity(Vec2 gravity) {
    box2d_->SetGravity({gravity.x, gravity.y});
}

int Physics::bodyCount() const {
    return box2d_->GetBodyCount();
}

// ---------------------------------------------------------------- bodies and shapes

Physics::Entry* Physics::entryFor(SceneObject& object) {
    for (auto& e : entries_)
        if (e->object == &object) return e.get();
    return nullptr;
}

void Physics::dropEntry(SceneObject& object) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->object == &object; });
    if (it == entries_.end()) return;
    if ((*it)->body) {
        // Neighbours must be woken while the body still has its contact list.
        wakeAround(*(*it)->body);
        // DestroyBody frees the fixtures as well, so the colliders and the rigid body have to
        // forget their pointers first.
        for (b2Fixture* f = (*it)->body->GetFixtureList(); f; f = f->GetNext())
            colliderOf(f)->fixture_ = nullptr;
        if ((*it)->rigidBody) (*it)->rigidBody->body_ = nullptr;
        box2d_->DestroyBody((*it)->body);
    }
    entries_.erase(it);
}

// Makes the object's Box2D body match its enabled rigid body and solid boxes.
void Physics::rebuild(SceneObject& object) {
    // A disabled rigid body counts as none, which leaves any solid boxes on a static body.
    RigidBody* rb = nullptr;
    if (auto* candidate = object.getComponent<RigidBody>(); candidate && candidate->isActiveAndEnabled())
        rb = candidate;
    std::vector<BoxCollider*> solids;
    for (auto* c : object.getComponents<BoxCollider>())
        if (c->registered_ && !c->trigger_) solids.push_back(c);

    if (!rb && solids.empty()) {
        dropEntry(object);
        return;
    }
    Entry* entry = entryFor(object);
    if (!entry) {
        entries_.push_back(std::make_unique<Entry>());
        entry = entries_.back().get();
        entry->object = &object;
    }
    if (!entry->body) {
        b2BodyDef def;
        const Vec2 p = object.position();
        def.position.Set(p.x, p.y);
        def.angle = object.rotation() / kDegreesPerRadian;
        entry->body = box2d_->CreateBody(&def);
        // The body was created at the object's current pose, so the next sync need not treat that
        // pose as a move.
        entry->syncedVersion = object.transformVersion();
    }
    b2Body* body = entry->body;
    if (entry->rigidBody && entry->rigidBody != rb) entry->rigidBody->body_ = nullptr;
    entry->rigidBody = rb;
    body->SetType(rb ? toBox2d(rb->type_) : b2_staticBody);

    // Shapes: drop those no longer wanted, add the missing ones.
    const Vec2 scale = object.lossyScale();
    entry->syncedScale = scale;
    for (b2Fixture* f = body->GetFixtureList(); f;) {
        // The successor is read first because DestroyFixture frees f.
        b2Fixture* next = f->GetNext();
        BoxCollider* owner = colliderOf(f);
        if (std::find(solids.begin(), solids.end(), owner) == solids.end() || owner->fixture_ != f) {
            if (owner->fixture_ == f) owner->fixture_ = nullptr;
            wakeAround(*body);
            body->DestroyFixture(f);
        }
        f = next;
    }
    for (BoxCollider* c : solids) {
        // A fixture that is already there is kept as it is, whatever the collider's size says now.
        // Callers that change size, offset or scale must therefore destroy it before calling
        // rebuild().
        if (c->fixture_) continue;
        b2PolygonShape box;
        // Half extents never drop below 0.005, so a box scaled to zero still gives Box2D a polygon
        // with area. A size of 2 at scale -0.5 gives 0.5.
        const float hx = std::max(0.005f, std::abs(c->size_.x * scale.x) * 0.5f);
        const float hy = std::max(0.005f, std::abs(c->size_.y * scale.y) * 0.5f);
        // The offset keeps the sign of the scale, so a mirrored object mirrors its box position.
        // The angle is 0 because the body carries the rotation.
        box.SetAsBox(hx, hy, b2Vec2(c->offset_.x * scale.x, c->offset_.y * scale.y), 0.0f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1.0f;
        fd.friction = 0.0f;
        fd.restitution = 0.0f;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        // CreateFixture copies the shape and the definition, so both can live on the stack.
        c->fixture_ = body->CreateFixture(&fd);
    }
    if (rb) {
        // A rigid body that is already attached first saves its current velocity, so velocity_ is
        // up to date when applySettings() runs.
        if (rb->body_) rb->velocity_ = rb->velocity();
        rb->body_ = body;
        rb->applySettings();
    }
}

void Physics::colliderEnabled(BoxCollider& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    // Every registration takes a higher serial, so a lower one means enabled earlier, and a
    // collider enabled again counts as a new one in trigger pairs.
    collider.serial_ = nextSerial_++;
    colliders_.push_back(&collider);
    if (!collider.trigger_) rebuild(collider.sceneObject());
}

void Physics::colliderDisabled(BoxCollider& collider) {
    if (!collider.registered_) return;
    // Trigger exits go out while the collider is still registered. Clearing the flag afterwards is
    // what makes rebuild() leave its box out.
    leaveAllTriggers(collider);
    collider.registered_ = false;
    std::erase(colliders_, &collider);
    if (collider.fixture_ || !collider.trigger_) rebuild(collider.sceneObject());
    deliverContacts();  // contacts that ended with the shape
}

void Physics::colliderChanged(BoxCollider& collider) {
    if (!collider.registered_) return;
    // rebuild() would keep the old fixture, so it is destroyed here. A touching pair therefore
    // sees its contact end, and a new one can begin in a later step.
    if (collider.fixture_) {
        wakeAround(*collider.fixture_->GetBody());
        collider.fixture_->GetBody()->DestroyFixture(collider.fixture_);
        collider.fixture_ = nullptr;
    }
    rebuild(collider.sceneObject());
    deliverContacts();
}

void Physics::bodyEnabled(RigidBody& body) {
    // Makes cached owners stale, since colliders on this object and below it may now belong to
    // this body.
    ++bodyChanges_;
    rebuild(body.sceneObject());
}

void Physics::bodyDisabled(RigidBody& body) {
    ++bodyChanges_;
    // The velocity lives in the Box2D body while attached, so it is copied out before the pointer
    // is dropped.
    if (body.body_) {
        const b2Vec2 v = body.body_->GetLinearVelocity();
        body.velocity_ = {v.x, v.y};
    }
    body.body_ = nullptr;
    // Cleared before rebuild() so that the entry no longer refers to this rigid body.
    if (Entry* e = entryFor(body.sceneObject()); e && e->rigidBody == &body) e->rigidBody = nullptr;
    rebuild(body.sceneObject());
    deliverContacts();
}

// ---------------------------------------------------------------- the step

void Physics::syncBodiesFromObjects() {
    for (auto& e : entries_) {
        const unsigned version = e->object->transformVersion();
        // Objects whose pose last came from Box2D match here and are left alone, so their bodies
        // can stay asleep.
        if (version == e->syncedVersion) continue;
        e->syncedVersion = version;
        const Vec2 p = e->object->position();
        e->body->SetTransform({p.x, p.y}, e->object->rotation() / kDegreesPerRadian);
        // Moved by the game, it meets what is where it is now.
        if (e->body->GetType() != b2_staticBody) e->body->SetAwake(true);
        wakeAround(*e->body);
        // Scale is baked into the fixtures' shapes, so a new scale means destroying them all and
        // building them again.
        if (e->object->lossyScale() != e->syncedScale) {
            for (b2Fixture* f = e->body->GetFixtureList(); f;) {
                b2Fixture* next = f->GetNext();
                colliderOf(f)->fixture_ = nullptr;
                e->body->DestroyFixture(f);
                f = next;
            }
            rebuild(*e->object);
        }
    }
}

void Physics::syncObjectsFromBodies() {
    for (auto& e : entries_) {
        // Static bodies have not moved, nor have those asleep since before the last step.
        if (e->body->GetType() == b2_staticBody) continue;
        const bool wasAwake = e->awake;
        e->awake = e->body->IsAwake();
        // A body that falls asleep during a step is copied one last time: wasAwake is true and
        // awake false. In the next step both are false and it is skipped.
        if (!e->awake && !wasAwake) continue;
        const b2Vec2 p = e->body->GetPosition();
        e->object->setPosition({p.x, p.y});
        if (!e->body->IsFixedRotation()) e->object->setRotation(e->body->GetAngle() * kDegreesPerRadian);
        // Writing the pose changes the object's transform version. Recording it keeps the next
        // sync from taking this write for a move by the game and waking the surroundings.
        e->syncedVersion = e->object->transformVersion();
    }
}

void Physics::step(float dt) {
    syncBodiesFromObjects();
    // Eight velocity and three position iterations for the solver.
    box2d_->Step(dt, 8, 3);
    ++steps_;
    syncObjectsFromBodies();
    deliverContacts();
    // Runs last so that it tests the poses after the step, including moves made by contact
    // handlers.
    updateTriggers();
}

namespace {
void sendCollision(SceneObject& self, SceneObject& other, bool begin) {
    if (!self.activeInHierarchy() || self.isBeingDestroyed()) return;
    World& world = self.world();
    // Contacts reach disabled components too; only the frame and physics steps stop.
    for (std::size_t i = 0; i < self.components().size(); ++i) {
        struct Access : Component {
            static void enter(Component& c, SceneObject& o) { static_cast<Access&>(c).onCollisionEnter(o); }
            static void exit(Component& c, SceneObject& o) { static_cast<Access&>(c).onCollisionExit(o); }
        };
        Component& c = *self.components()[i];
        if (c.isDestroyed()) continue;
        world.guarded(c, begin ? "onCollisionEnter" : "onCollisionExit",
                      [&] { begin ? Access::enter(c, other) : Access::exit(c, other); });
    }
}
}  // namespace

void Physics::deliverContacts() {
    // Handlers can disable or resize colliders and so record further events. Each batch is moved
    // out first, which keeps the loop's vector untouched, and the outer loop runs until nothing
    // new is left.
    while (!listener_->events.empty()) {
        auto events = std::move(listener_->events);
        listener_->events.clear();
        for (auto& e : events) {
            if (!e.a || !e.b) continue;
            SceneObject& a = e.a->sceneObject();
            SceneObject& b = e.b->sceneObject();
            sendCollision(a, b, e.begin);
            sendCollision(b, a, e.begin);
        }
    }
}

void Physics::deliverTrigger(BoxCollider& a, BoxCollider& b, bool enter) {
    struct Access : Component {
        static void call(Component& c, BoxCollider& other, bool in) {
            in ? static_cast<Access&>(c).onTriggerEnter(other) : static_cast<Access&>(c).onTriggerExit(other);
        }
    };
    auto send = [&](BoxCollider& self, BoxCollider& other) {
        SceneObject& object = self.sceneObject();
        if (!object.activeInHierarchy() || object.isBeingDestroyed()) return;
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            Component& c = *object.components()[i];
            if (c.isDestroyed()) continue;
            world_.guarded(c, enter ? "onTriggerEnter" : "onTriggerExit",
                           [&] { Access::call(c, other, enter); });
        }
    };
    // The handlers on a's side may destroy b, so b is looked at again before its own side is told.
    Ref<BoxCollider> keepB(b);
    send(a, b);
    if (keepB) send(b, a);
}

void Physics::updateTriggers() {
    struct Candidate {
        BoxCollider* collider;
        Rect bounds;
        const SceneObject* owner;
    };
    std::vector<Candidate> all;
    all.reserve(colliders_.size());
    // Bounds and owners are gathered once, before the pairwise test of each trigger against every
    // collider.
    for (BoxCollider* c : colliders_) all.push_back({c, c->bounds(), bodyOwner(*c)});

    std::vector<Pair> now;
    for (const Candidate& t : all) {
        if (!t.collider->trigger_) continue;
        for (const Candidate& o : all) {
            // Colliders with the same owner are parts of one body and do not trigger each other.
            if (o.collider == t.collider || o.owner == t.owner) continue;
            // Two trigger areas make one pair, found from the older one.
            if (o.collider->trigger_ && o.collider->serial_ < t.collider->serial_) continue;
            if (t.bounds.overlaps(o.bounds))
                now.push_back({t.collider, o.collider, t.collider->serial_, o.collider->serial_});
        }
    }
    auto byKey = [](const Pair& x, const Pair& y) {
        return std::tie(x.keyA, x.keyB) < std::tie(y.keyA, y.keyB);
    };
    std::sort(now.begin(), now.end(), byKey);

    std::vector<Pair> left, entered;
    // With old pairs (1,4) and (2,4) and new pairs (2,4) and (2,5), (1,4) has left, (2,5) has
    // entered, and (2,4) causes no event. Both lists must be sorted by the same key for this.
    std::set_difference(triggerPairs_.begin(), triggerPairs_.end(), now.begin(), now.end(),
                        std::back_inserter(left), byKey);
    std::set_difference(now.begin(), now.end(), triggerPairs_.begin(), triggerPairs_.end(),
                        std::back_inserter(entered), byKey);
    // Stored before any handler runs, because a handler that disables a collider edits
    // triggerPairs_ through leaveAllTriggers(). Exits are then sent before entries.
    triggerPairs_ = std::move(now);
    for (auto& p : left)
        if (p.a && p.b) deliverTrigger(*p.a, *p.b, false);
    for (auto& p : entered)
        if (p.a && p.b) deliverTrigger(*p.a, *p.b, true);
}

void Physics::leaveAllTriggers(BoxCollider& collider) {
    std::vector<Pair> leaving;
    // Pairs are removed first and reported afterwards, so no handler runs while the list is being
    // erased from.
    std::erase_if(triggerPairs_, [&](const Pair& p) {
        const bool involved = p.a.get() == &collider || p.b.get() == &collider;
        if (involved) leaving.push_back(p);
        return involved;
    });
    for (auto& p : leaving)
        if (p.a && p.b) deliverTrigger(*p.a, *p.b, false);
}

std::vector<BoxCollider*> Physics::overlapBox(Vec2 center, Vec2 size) const {
    const Rect query{center - size * 0.5f, center + size * 0.5f};
    std::vector<BoxCollider*> hits;
    // Tests the current bounds rather than asking Box2D, so moves not yet synced count. A rotated
    // box takes part with its enclosing upright rectangle, and hits come in the order the
    // colliders were enabled.
    for (BoxCollider* c : colliders_)
        if (!c->trigger_ && c->bounds().overlaps(query)) hits.push_back(c);
    return hits;
}

}  // namespace dj
