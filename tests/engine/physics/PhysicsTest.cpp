/*
 * Runs small scenes through the physics world and checks what game code sees of it: velocities,
 * contact and trigger callbacks, overlap queries, sleeping and moved colliders. Scenes are built
 * from boxes, with a RigidBody added to those that should move, and then advanced by whole frames
 * or by stepping the physics directly. Recorder components write callbacks into a shared journal,
 * whose lines are compared in order, so the order of delivery is tested as well as the content.
 */
#include <gtest/gtest.h>

#include "support/Recorder.h"

#include <algorithm>
#include <functional>

#include <box2d/box2d.h>
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

using Journal = std::vector<std::string>;

class PhysicsTest : public EngineFixture {
  protected:
    // Fixes the physics step at 0.02 s, which the expected velocities and step counts below rely
    // on.
    PhysicsTest() { world.clock().fixedDeltaTime = 0.02f; }

    // Makes a collider without a RigidBody, which stays where it is put until code moves it;
    // body() turns it into one that forces and gravity act on.
    SceneObject& box(const std::string& name, Vec2 at, Vec2 size, bool trigger = false) {
        SceneObject& o = world.createObject(name);
        o.setPosition(at);
        o.addComponent<BoxCollider>(size, Vec2{}, trigger);
        return o;
    }
    RigidBody& body(SceneObject& o, float mass = 1.0f, float gravityScale = 1.0f) {
        auto& rb = o.addComponent<RigidBody>();
        rb.setMass(mass);
        rb.setGravityScale(gravityScale);
        return rb;
    }
    Journal journal;
};

TEST_F(PhysicsTest, PlainForceChangesVelocityByForceTimesStepOverMass) {
    SceneObject& o = world.createObject("Ball");
    o.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    auto& rb = body(o, 0.5f, 0.0f);
    rb.addForce({0.0f, 500.0f});
    // Steps the physics directly, past the game clock, so exactly one step of 0.02 s is applied:
    // 500 * 0.02 / 0.5 = 20.
    world.physics().step(0.02f);
    EXPECT_NEAR(rb.velocity().y, 500.0f * 0.02f / 0.5f, 1e-3f);
    world.physics().step(0.02f);
    EXPECT_NEAR(rb.velocity().y, 20.0f, 1e-3f);  // the force lasted one step only
}

TEST_F(PhysicsTest, PhysicsStepsFollowAccumulatedGameTime) {
    struct Counter : Component {
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    // Its fixedUpdate runs once per physics step, so the count shows how many steps a frame's time
    // was turned into.
    auto& counter = world.createObject("C").addComponent<Counter>();
    step(1, 0.01);  // half a step of time: none yet
    step(1, 0.01);
    EXPECT_EQ(counter.steps, 1);
    // Time left over is kept between frames: 0.05 s makes two steps and leaves half a step for
    // later.
    step(1, 0.05);  // two and a half steps' worth
    EXPECT_EQ(counter.steps, 3);
    step(1, 30.0);  // a stall runs at most maximumDeltaTime
    // The extra one allows for that leftover half step, which can complete one step beyond what
    // maximumDeltaTime alone would give.
    EXPECT_LE(counter.steps, 3 + static_cast<int>(world.clock().maximumDeltaTime / 0.02f) + 1);
    world.clock().timeScale = 0.0f;
    const int before = counter.steps;
    step(10);
    EXPECT_EQ(counter.steps, before);
}

TEST_F(PhysicsTest, ContactsReachBothObjectsAfterTheStep) {
    SceneObject& ground = box("Platform", {0.0f, 0.0f}, {4.0f, 0.5f});
    ground.addComponent<Recorder>(journal, "G");
    SceneObject& player = box("Player", {0.0f, 0.6f}, {0.5f, 0.5f});
    // The boxes touch when their centres are 0.5 apart, so the player has 0.1 to fall; five times
    // the gravity gets it there well within the 20 frames.
    body(player, 1.0f, 5.0f);
    player.addComponent<Recorder>(journal, "P");
    step(20);
    Journal contacts;
    for (const auto& line : withoutFrames(journal))
        if (line.find("collision") != std::string::npos) contacts.push_back(line);
    // An exact match also proves that resting contact is reported once, with no repeated enter and
    // no exit from bouncing.
    EXPECT_EQ(contacts, (Journal{"G.collisionEnter:Player", "P.collisionEnter:Platform"}));
    EXPECT_NEAR(player.position().y, 0.5f, 0.05f);  // resting on the ground

    journal.clear();
    // The ground is gone by the time the exit is reported, yet the survivor must still hear of it,
    // under the ground's name.
    world.destroy(ground);
    step();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "P.collisionExit:Platform"), journal.end());
}

TEST_F(PhysicsTest, TriggerReportsEnterAndExitAndAnyWayOfLeaving) {
    SceneObject& area = box("Area", {0.0f, 0.0f}, {2.0f, 2.0f}, true);
    area.addComponent<Recorder>(journal, "A");
    SceneObject& a = box("Destroyed", {0.0f, 0.0f}, {0.5f, 0.5f});
    SceneObject& b = box("Disabled", {0.5f, 0.0f}, {0.5f, 0.5f});
    SceneObject& c = box("Deactivated", {-0.5f, 0.0f}, {0.5f, 0.5f});
    SceneObject& d = box("Moved", {5.0f, 0.0f}, {0.5f, 0.5f});
    step(2);  // the first physics step falls in the second frame
    // Returns what the area has reported since the last call, and empties the journal so that
    // later checks see only new lines.
    auto areaLines = [&] {
        Journal lines;
        for (const auto& line : withoutFrames(journal))
            if (line.rfind("A.trigger", 0) == 0) lines.push_back(line);
        journal.clear();
        return lines;
    };
    EXPECT_EQ(areaLines(),
              (Journal{"A.triggerEnter:Destroyed", "A.triggerEnter:Disabled", "A.triggerEnter:Deactivated"}));

    world.destroy(a);
    b.getComponent<BoxCollider>()->setEnabled(false);
    c.setActive(false);
    d.setPosition({0.0f, 0.5f});
    step(2);
    // The destroyed object's exit comes last although destroy was called first: disabling and
    // deactivating take effect at once, whereas the destruction is carried out later in the frame.
    EXPECT_EQ(areaLines(), (Journal{"A.triggerExit:Disabled", "A.triggerExit:Deactivated",
                                    "A.triggerEnter:Moved", "A.triggerExit:Destroyed"}));
}

TEST_F(PhysicsTest, CollidersOnOneBodyDoNotMeetTheirOwnTriggers) {
    SceneObject& player = box("Player", {0.0f, 0.0f}, {1.0f, 1.0f});
    body(player, 1.0f, 0.0f);
    SceneObject& left = world.createObject("Left", &player);
    left.setLocalPosition({-0.5f, 0.0f});
    // This trigger spans x from -0.6 to -0.4 and so overlaps the player's own box, which starts at
    // -0.5. Being a child, it belongs to the player's body, and only the platform may be reported.
    left.addComponent<BoxCollider>(Vec2{0.2f, 0.5f}, Vec2{}, true);
    left.addComponent<Recorder>(journal, "L");
    box("Platform", {-0.6f, 0.0f}, {0.4f, 0.2f});
    step(2);
    EXPECT_EQ(withoutFrames(journal),
              (Journal{"L.awake", "L.onEnable", "L.start", "L.triggerEnter:Platform"}));
}

TEST_F(PhysicsTest, OverlapQuerySeesAMoveAtOnceAndSkipsTriggers) {
    SceneObject& wall = box("Wall", {10.0f, 0.0f}, {1.0f, 1.0f});
    box("Area", {0.0f, 0.0f}, {3.0f, 3.0f}, true);
    EXPECT_TRUE(world.physics().overlapBox({0.0f, 0.0f}, {1.0f, 1.0f}).empty());
    // No step runs between the move and the query, so the query can't rely on positions from the
    // last physics step. The wall now spans x from -0.3 to 0.7.
    wall.setPosition({0.2f, 0.0f});
    auto hits = world.physics().overlapBox({0.0f, 0.0f}, {1.0f, 1.0f});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0]->sceneObject(), &wall);
}

// A body at rest sleeps, and wakes for everything that could move it again.
TEST_F(PhysicsTest, RestingBodiesSleepAndWakeWhenSomethingChanges) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& ball, SceneObject& floor)> change;
        bool moves;  // the ball leaves where it rests
    };
    const std::vector<Case> cases{
        {"a force",
         [](SceneObject& b, SceneObject&) {
             // A force acts for one step only, so it has to be large: 900 * 0.02 / 1 gives a speed
             // of 18, whereas the impulse of 5 in the next case gives 5 directly.
             b.getComponent<RigidBody>()->addForce({0.0f, 900.0f});
         },
         true},
        {"an impulse",
         [](SceneObject& b, SceneObject&) {
             b.getComponent<RigidBody>()->addForce({0.0f, 5.0f}, ForceMode::Impulse);
         },
         true},
        {"a gravity scale",
         [](SceneObject& b, SceneObject&) { b.getComponent<RigidBody>()->setGravityScale(-1.0f); }, true},
        {"a velocity",
         [](SceneObject& b, SceneObject&) {
             b.getComponent<RigidBody>()->setVelocity({3.0f, 0.0f});
         },
         true},
        {"a move by the game",
         [](SceneObject& b, SceneObject&) {
             b.setPosition({0.0f, 3.0f});
         },
         true},
        {"the floor taken away",
         [](SceneObject&, SceneObject& f) { f.getComponent<BoxCollider>()->setEnabled(false); }, true},
        {"the floor moved away",
         [](SceneObject&, SceneObject& f) {
             f.setPosition({0.0f, -3.0f});
         },
         true},
        {"a zero velocity",
         [](SceneObject& b, SceneObject&) { b.getComponent<RigidBody>()->setVelocity({}); }, false},
    };
    for (const Case& c : cases) {
        SceneObject& floor = box("Floor", {0.0f, -0.5f}, {4.0f, 1.0f});
        SceneObject& ball = box("Ball", {0.0f, 0.3f}, {0.5f, 0.5f});
        body(ball);
        // Long enough for the ball to drop from 0.3 to its resting height of 0.25 and then lie
        // still until Box2D puts it to sleep.
        step(60);
        const Vec2 rest = ball.position();
        // The ball is the only dynamic body in the world, so the first one found in Box2D's list
        // is the ball.
        b2Body* b2 = world.physics().box2d().GetBodyList();
        while (b2 && b2->GetType() != b2_dynamicBody) b2 = b2->GetNext();
        ASSERT_TRUE(b2);
        EXPECT_FALSE(b2->IsAwake()) << c.what;
        c.change(ball, floor);
        step(10);
        EXPECT_EQ(ball.position() != rest, c.moves) << c.what;
        // Removed immediately rather than at the end of a frame, so the next case starts without a
        // second ball or floor.
        world.destroyNow(ball);
        world.destroyNow(floor);
    }
}

TEST_F(PhysicsTest, MovedStaticColliderCarriesItsShape) {
    SceneObject& platform = box("Platform", {0.0f, -10.0f}, {3.0f, 0.4f});
    SceneObject& player = box("Player", {0.0f, 2.0f}, {0.5f, 0.5f});
    body(player, 1.0f, 1.0f);
    step(5);
    // The shape has to follow the object: left behind at -10, it would let the player fall past.
    // The platform's top is now at 0.2 and half the player is 0.25, hence the resting height of
    // 0.45.
    platform.setPosition({0.0f, 0.0f});  // moved by code, as drifting platforms are
    step(120);
    EXPECT_NEAR(player.position().y, 0.45f, 0.05f);
}

}  // namespace
}  // namespace dj::testing
