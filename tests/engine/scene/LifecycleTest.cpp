/*
 * Pins down when the engine calls a component's methods, from awake to onDestroy. Recorder
 * components write lines such as "A.update" into the journal shared by a test, and the test steps
 * the world and compares the lines. Where frame and physics updates don't matter, withoutFrames()
 * drops them before the comparison. Many tests clear the journal after a setup step so that only
 * the change under test is left in it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace dj::testing {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public EngineFixture {
  protected:
    Journal journal;
};

TEST_F(LifecycleTest, StepsRunInTheirDocumentedOrder) {
    SceneObject& a = world.createObject("A");
    a.addComponent<Recorder>(journal, "A");
    EXPECT_EQ(journal, (Journal{"A.awake", "A.onEnable"}));  // alive at once on an active object

    // With a physics step as long as a frame, one step() gives exactly one fixedUpdate.
    world.clock().fixedDeltaTime = 1.0f / 60.0f;
    step();
    // start before the first frame step, which comes before the physics step
    EXPECT_EQ(journal, (Journal{"A.awake", "A.onEnable", "A.start", "A.update", "A.fixedUpdate"}));

    journal.clear();
    a.getComponent<Recorder>()->setEnabled(false);
    step();
    a.getComponent<Recorder>()->setEnabled(true);
    step();
    // Switching back on repeats neither awake nor start, and the step spent disabled adds no
    // update lines.
    EXPECT_EQ(journal, (Journal{"A.onDisable", "A.onEnable", "A.update", "A.fixedUpdate"}));

    journal.clear();
    world.destroy(a);
    EXPECT_TRUE(journal.empty());  // destruction waits for the end of the frame
    step();
    EXPECT_EQ(journal, (Journal{"A.onDisable", "A.onDestroy"}));
}

// Object A is made first but gets its component second. B still runs first, so the order follows
// the adding of components, not the creation of objects.
TEST_F(LifecycleTest, ComponentsCallInTheOrderTheyWereAdded) {
    SceneObject& a = world.createObject("A");
    SceneObject& b = world.createObject("B");
    b.addComponent<Recorder>(journal, "B");
    a.addComponent<Recorder>(journal, "A");
    journal.clear();
    step();
    EXPECT_EQ(withoutFrames(journal), (Journal{"B.start", "A.start"}));
    journal.clear();
    step();
    // The passes don't interleave: update runs for both components before either gets its
    // fixedUpdate.
    EXPECT_EQ(journal, (Journal{"B.update", "A.update", "B.fixedUpdate", "A.fixedUpdate"}));
}

TEST_F(LifecycleTest, ChangesDuringAPassTakeEffectInThatPass) {
    // A's frame step switches B off and C back on; both come after A.
    struct Switcher : Component {
        Component* off = nullptr;
        Component* on = nullptr;
        void update() override {
            if (off) off->setEnabled(false);
            if (on) on->setEnabled(true);
        }
    };
    // The Switcher has to be added before B and C, since it can only affect steps that come after
    // its own in the pass.
    auto& a = world.createObject("A").addComponent<Switcher>();
    auto& b = world.createObject("B").addComponent<Recorder>(journal, "B");
    auto& c = world.createObject("C").addComponent<Recorder>(journal, "C");
    // This step gets the start calls out of the way, so the journal cleared below shows only the
    // effect of the switch.
    step();
    c.setEnabled(false);
    journal.clear();
    a.off = &b;
    a.on = &c;
    step();
    EXPECT_EQ(withoutFrames(journal), (Journal{"B.onDisable", "C.onEnable"}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "B.update"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "C.update"), 1);

    // One destroyed at once by an earlier one gets no step either.
    a.off = nullptr;
    a.on = nullptr;
    b.setEnabled(true);
    struct Destroyer : Component {
        SceneObject* victim = nullptr;
        void update() override {
            if (victim) world().destroyNow(*victim);
            // The object is gone after destroyNow, so the pointer is cleared to keep the next
            // frame from using it again.
            victim = nullptr;
        }
    };
    auto& d = world.createObject("D").addComponent<Destroyer>();
    world.createObject("E").addComponent<Recorder>(journal, "E");
    step();
    journal.clear();
    d.victim = world.find("E");
    step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "E.update"), 0);
    // E has already started, so it still gets its onDestroy, although its update in this pass is
    // skipped.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "E.onDestroy"), 1);
}

// Under an inactive parent not even awake runs. Activating the parent runs awake and onEnable
// inside the setActive() call, while start waits for the next step.
TEST_F(LifecycleTest, InactiveObjectStartsNothingUntilActivated) {
    SceneObject& parent = world.createObject("Parent");
    parent.setActive(false);
    SceneObject& child = world.createObject("Child", &parent);
    child.addComponent<Recorder>(journal, "C");
    step(3);
    EXPECT_TRUE(journal.empty());

    parent.setActive(true);
    EXPECT_EQ(journal, (Journal{"C.awake", "C.onEnable"}));
    step();
    EXPECT_EQ(withoutFrames(journal), (Journal{"C.awake", "C.onEnable", "C.start"}));

    journal.clear();
    parent.setActive(false);
    step();
    EXPECT_EQ(journal, (Journal{"C.onDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStartOrEnable) {
    SceneObject& a = world.createObject("A");
    {
        // Awake is held back until the batch goes out of scope. Without the batch, addComponent()
        // would call awake and onEnable at once, before setEnabled(false) could take effect.
        World::Batch batch(world);
        a.addComponent<Recorder>(journal, "A").setEnabled(false);
        EXPECT_TRUE(journal.empty());  // nothing comes alive inside a batch
    }
    EXPECT_EQ(journal, (Journal{"A.awake"}));
    step(2);
    // A disabled component is awake but gets neither start nor updates, however many steps pass.
    EXPECT_EQ(journal, (Journal{"A.awake"}));
    a.getComponent<Recorder>()->setEnabled(true);
    step();
    EXPECT_EQ(withoutFrames(journal), (Journal{"A.awake", "A.onEnable", "A.start"}));
}

TEST_F(LifecycleTest, ComponentDestroyedAloneLeavesItsObject) {
    SceneObject& a = world.createObject("A");
    auto& recorder = a.addComponent<Recorder>(journal, "A");
    Ref<Recorder> ref(recorder);
    world.destroy(recorder);
    // destroy() only marks the component, so the handle stays valid until the step ends.
    EXPECT_TRUE(ref);
    step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(a.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(withoutFrames(journal), (Journal{"A.awake", "A.onEnable", "A.onDisable", "A.onDestroy"}));
    EXPECT_TRUE(a.activeSelf());
}

TEST_F(LifecycleTest, HandlesReadEmptyOnceDestroyedWithChildren) {
    SceneObject& parent = world.createObject("Parent");
    SceneObject& child = world.createObject("Child", &parent);
    Ref<SceneObject> parentRef(parent), childRef(child);
    Ref<Component> componentRef(child.addComponent<Recorder>(journal, "C"));
    // Only the parent is marked. The child and the child's component go with it, and handles to
    // all three turn empty.
    world.destroy(parent);
    step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(LifecycleTest, DelayedDestructionCountsGameTime) {
    SceneObject& a = world.createObject("A");
    Ref<SceneObject> ref(a);
    world.destroy(a, 1.0f);
    // At 1/60 s a step, 30 steps make 0.5 s of the 1 s delay. The 120 steps at time scale 0 add
    // nothing, and 31 more bring the total to 61 steps, just past the second.
    step(30);
    EXPECT_TRUE(ref);
    world.clock().timeScale = 0.0f;
    step(120);
    EXPECT_TRUE(ref);  // frozen game time
    world.clock().timeScale = 1.0f;
    step(31);
    EXPECT_FALSE(ref);
}

// An exception ends only the failing component's step. The log line is built from the object's
// name, the method and the exception's text.
TEST_F(LifecycleTest, FailingStepIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void update() override { throw std::runtime_error("boom"); }
    };
    world.createObject("Bad").addComponent<Thrower>();
    world.createObject("Good").addComponent<Recorder>(journal, "G");
    step();
    EXPECT_TRUE(world.log().contains("Bad.update failed: boom", LogLevel::Error));
    // G was added after the failing component, so this line proves that the pass went on. A
    // physics step in the same frame would leave G.fixedUpdate as the last entry instead.
    EXPECT_EQ(journal.back(), "G.update");
}

}  // namespace
}  // namespace dj::testing
