#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace dj::testing {
namespace {

struct Marker : Component {
    int value = 0;
};
struct DerivedMarker : Marker {};

class SceneTest : public EngineFixture {
  protected:
    std::vector<std::string> journal;
};

TEST_F(SceneTest, ReloadKeepsSurvivorsAndRebuildsTheRest) {
    int builds = 0;
    world.registerScene("Menu", [](World&) {});
    world.registerScene("Game", [&](World& w) {
        ++builds;
        w.createObject("Level").addComponent<Marker>().value = builds;
        SceneObject& keeper = w.createObject("Keeper");
        // Only the first build's keeper is marked to survive; the copy made by the reload is an
        // ordinary scene object.
        if (builds == 1) w.keepAcrossLoads(keeper);
    });
    world.loadSceneNow("Game");
    Ref<SceneObject> level(world.find("Level"));
    Ref<SceneObject> keeper(world.find("Keeper"));
    // Indices follow the order of registration: Menu is 0, Game is 1.
    EXPECT_EQ(world.activeSceneIndex(), 1);

    world.reloadScene(1);
    EXPECT_TRUE(level);  // only after the current frame
    step();
    EXPECT_FALSE(level);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(world.find("Level")->getComponent<Marker>()->value, 2);
    int keepers = 0;
    // Each comparison adds 0 or 1. find() would return a single object and hide the second keeper.
    for (const auto& o : world.objects()) keepers += o->name() == "Keeper";
    EXPECT_EQ(keepers, 2);  // the survivor and the reloaded scene's own copy

    // The error is logged by the call itself; no step is needed.
    world.loadScene("Nowhere");
    EXPECT_TRUE(world.log().contains("no scene named Nowhere", LogLevel::Error));
}

// Marked for the end of the frame, then taken at once by a scene load or by
// destroyNow: each goes once, with its one onDestroy.
TEST_F(SceneTest, WhatIsTakenAtOnceIsNotDestroyedAgainAtTheEndOfTheFrame) {
    world.registerScene("Game", [&](World& w) {
        SceneObject& doomed = w.createObject("Doomed");
        doomed.addComponent<Recorder>(journal, "Doomed");
        // The object is marked while its scene is still being built, so each load leaves one
        // pending destruction behind.
        w.destroy(doomed);
        w.createObject("Holder").addComponent<Recorder>(journal, "Part");
    });
    world.loadSceneNow("Game");
    world.destroy(*world.find("Holder")->getComponent<Recorder>());
    // This load removes the first Doomed and the first Part, then builds new ones. The step below
    // removes the second, marked Doomed but leaves the new Part alone, which gives the counts 2
    // and 1.
    world.loadSceneNow("Game");  // before the frame that would have destroyed them
    SceneObject& now = world.createObject("Now");
    now.addComponent<Recorder>(journal, "Now");
    world.destroy(now);
    // The pending mark from the line above must not lead to a second onDestroy in step(). The
    // reference is dead from here on.
    world.destroyNow(now);
    step();
    const auto count = [&](const std::string& line) {
        return std::count(journal.begin(), journal.end(), line);
    };
    EXPECT_EQ(count("Doomed.onDestroy"), 2);  // one per load
    EXPECT_EQ(count("Part.onDestroy"), 1);    // the marked one, with its scene
    EXPECT_EQ(count("Now.onDestroy"), 1);
}

TEST_F(SceneTest, TemplateInstancesAreClonesThatComeAliveWhole) {
    Template platform{"Platform", [&](SceneObject& o) {
                          o.addComponent<Recorder>(journal, "P");
                          // The child exists before any component of the instance awakes.
                          o.addComponent<Recorder>(journal, "Q");
                          world.createObject("Splash", &o);
                          EXPECT_TRUE(journal.empty());
                      }};
    // The builder runs first and in full, which is why the journal is still empty inside it. Then
    // each component gets awake and onEnable together before the next one's turn.
    SceneObject& a = world.instantiate(platform, {10.5f, -3.58f}, 90.0f);
    EXPECT_EQ(a.name(), "Platform(Clone)");
    EXPECT_TRUE(a.nameStartsWith("Platform"));
    EXPECT_EQ(a.position(), (Vec2{10.5f, -3.58f}));
    EXPECT_FLOAT_EQ(a.rotation(), 90.0f);
    EXPECT_EQ(a.childCount(), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"P.awake", "P.onEnable", "Q.awake", "Q.onEnable"}));
}

TEST_F(SceneTest, FindsOnlyActiveObjectsAndComponents) {
    SceneObject& hidden = world.createObject("Hidden");
    hidden.setTag("Player");
    hidden.addComponent<Marker>().value = 1;
    // The hidden object was made first, so a search that ignored activity would return it instead
    // of the shown one.
    hidden.setActive(false);
    SceneObject& shown = world.createObject("Shown");
    shown.setTag("Player");
    shown.addComponent<Marker>().value = 2;
    EXPECT_EQ(world.findWithTag("Player"), &shown);
    EXPECT_EQ(world.findComponent<Marker>()->value, 2);
    // No step follows: the object still exists, but lookups already pass over it.
    world.destroy(shown);
    EXPECT_EQ(world.findWithTag("Player"), nullptr);  // being destroyed counts as gone
    EXPECT_EQ(world.findComponent<Marker>(), nullptr);
}

// The World's list of a type follows every way a component comes and goes:
// added (to an active object or not), destroyed at the end of the frame, at
// once with its object, and with a parent; a derived type has a list of its own.
TEST_F(SceneTest, ListsOfATypeFollowComponentsAsTheyComeAndGo) {
    const auto values = [&] {
        std::vector<int> v;
        for (const Component* c : world.componentsOfType<Marker>())
            v.push_back(static_cast<const Marker*>(c)->value);
        return v;
    };
    SceneObject& parent = world.createObject("Parent");
    SceneObject& child = world.createObject("Child", &parent);
    SceneObject& hidden = world.createObject("Hidden");
    hidden.setActive(false);
    hidden.addComponent<Marker>().value = 1;
    child.addComponent<Marker>().value = 2;
    Marker& third = parent.addComponent<Marker>();
    third.value = 3;
    hidden.addComponent<DerivedMarker>().value = 9;
    EXPECT_EQ(values(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(world.componentsOfType<DerivedMarker>().size(), 1u);

    world.destroy(third);
    EXPECT_EQ(values(), (std::vector<int>{1, 2}));  // marked: gone from the list at once
    step();
    world.destroyNow(hidden);
    EXPECT_EQ(values(), (std::vector<int>{2}));
    EXPECT_TRUE(world.componentsOfType<DerivedMarker>().empty());
    world.destroy(parent);
    step();
    EXPECT_TRUE(values().empty());
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPlaceWhenAsked) {
    SceneObject& parent = world.createObject("Parent");
    parent.setPosition({2.0f, 3.0f});
    parent.setLocalScale({2.0f, 2.0f});
    parent.setRotation(90.0f);
    SceneObject& child = world.createObject("Child");
    child.setPosition({4.0f, 3.0f});

    // With true, the local values are worked out from the world place: the offset (2, 0) turned
    // back by 90 degrees is (0, -2), and divided by the scale of 2 it is (0, -1).
    child.setParent(&parent, true);
    EXPECT_NEAR(child.position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(child.position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(child.localPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(child.localPosition().y, -1.0f,
                1e-5f);  // 2 units right = 1 unit down in the turned, doubled frame

    parent.translate({1.0f, 0.0f});
    // The child's local values stay the same, so it moves along with its parent from x = 4 to x =
    // 5.
    EXPECT_NEAR(child.position().x, 5.0f, 1e-5f);

    child.setParent(nullptr, false);
    EXPECT_NEAR(child.position().y, -1.0f, 1e-5f);  // the local values now count in the world
    EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(SceneTest, ChildrenAreOrderedByIndex) {
    SceneObject& row = world.createObject("Row");
    for (const char* name : {"a", "b", "c"}) world.createObject(name, &row);
    // Moving c to the front shifts the others back by one: a, b, c becomes c, a, b, so b ends at
    // index 2.
    row.child(2)->setSiblingIndex(0);
    EXPECT_EQ(row.child(0)->name(), "c");
    EXPECT_EQ(row.child(1)->name(), "a");
    // An index past the last child gives null.
    EXPECT_EQ(row.child(5), nullptr);
    EXPECT_EQ(row.findChild("b")->siblingIndex(), 2);
}

}  // namespace
}  // namespace dj::testing
