/*
 * Plays the loading scene through real frames and checks when the manager wakes the objects it
 * holds back. The fixture registers "GameScene" with a builder that runs again on each load;
 * Recorder components write the life cycle of the listed objects into a journal. On the first load
 * the list stays inactive until the loading state has run, then comes alive in list order, and the
 * canvases show their end transitions. On a later load the first manager survives and the new
 * scene starts without a loading screen. The frame counts assume 60 frames a second.
 */
#include "game/core/LoadingManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace dj::testing {
namespace {

// A scene with the loading manager first: its loading screen (child 1 plays
// a loading state of `loadingLength` seconds) and a list of a world object and
// four canvases, each with an end transition of 0.5 s as its last child, of
// which only the names beginning with "Canvas" count as canvases.
class LoadingManagerTest : public EngineFixture {
  protected:
    LoadingManagerTest() {
        // Registers the builder without running it. It reads loadingLength and listed at the time
        // of the load, so a test can still change them before loadSceneNow.
        world.registerScene("GameScene", [this](World& w) { build(w); });
    }

    void build(World& w) {
        SceneObject& loading = w.createObject("LoadingManager");
        auto& manager = loading.addComponent<LoadingManager>();
        // The order of creation is the order of the children: the backdrop becomes child 0 and the
        // animation child 1. Both start hidden, so a visible one was shown by the manager.
        w.createObject("LoadingBackdrop", &loading).setActive(false);
        SceneObject& animated = w.createObject("LoadingAnimation", &loading);
        animated.addComponent<Animator>().addState({"Loading", loadingLength, false, ""});
        animated.setActive(false);
        // Leaves gameGo empty, for the case in which there is nothing to hold back.
        if (!listed) return;

        SceneObject& game = w.createObject("Game");
        game.addComponent<Recorder>(journal, "Game");
        manager.gameGo.emplace_back(game);
        // With "Game" at index 0 these are entries 1 to 4. "CanvasMain" and the bare "Canvas" have
        // the prefix; "canvasLower" fails on case, and "MyCanvas" has the word in the wrong place.
        for (const char* name : {"CanvasMain", "Canvas", "canvasLower", "MyCanvas"}) {
            SceneObject& canvas = w.createObject(name);
            canvas.addComponent<Recorder>(journal, name);
            w.createObject("Panel", &canvas).setActive(false);
            // Created after "Panel" to be the last child. In the other order the manager would
            // show the panel.
            SceneObject& transition = w.createObject("EndTransition", &canvas);
            transition.addComponent<Animator>().addState({"Open", 0.5f, false, ""});
            transition.setActive(false);
            manager.gameGo.emplace_back(canvas);
        }
    }

    // Dereferences the static instance, so a scene must have been loaded first.
    LoadingManager& manager() { return *LoadingManager::instance; }
    SceneObject& entry(int i) { return *manager().gameGo[static_cast<std::size_t>(i)]; }
    SceneObject* transition(int i) { return entry(i).findChild("EndTransition"); }
    // Reduces the journal to the order of awakening: "Game.awake" loses its last 6 characters and
    // gives "Game", and lines with other endings are dropped.
    std::vector<std::string> awoken() const {
        std::vector<std::string> order;
        for (const auto& line : journal)
            if (line.ends_with(".awake")) order.push_back(line.substr(0, line.size() - 6));
        return order;
    }

    float loadingLength = 1.5f;
    bool listed = true;
    std::vector<std::string> journal;
};

TEST_F(LoadingManagerTest, TheFirstLoadHoldsTheListWhileTheLoadingScreenPlays) {
    world.loadSceneNow("GameScene");
    step();
    SceneObject& loading = manager().sceneObject();
    EXPECT_TRUE(loading.survivesSceneLoad());
    ASSERT_EQ(loading.childCount(), 2);
    EXPECT_TRUE(loading.child(0)->activeSelf());
    EXPECT_TRUE(loading.child(1)->activeSelf());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(entry(i).activeSelf()) << i;
    EXPECT_TRUE(journal.empty()) << "nothing on the list came alive";

    // With the step above this makes 89 frames, 89/60 = 1.483 s, just short of the 1.5 s state.
    // Two more give 91/60 = 1.517 s, by which time the screen must be gone.
    step(88);  // 1.483 s
    EXPECT_EQ(loading.childCount(), 2);
    EXPECT_TRUE(journal.empty());
    step(2);
    EXPECT_EQ(loading.childCount(), 0);
    EXPECT_EQ(awoken(),
              (std::vector<std::string>{"Game", "CanvasMain", "Canvas", "canvasLower", "MyCanvas"}));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(entry(i).activeSelf()) << i;

    // The canvases by the exact prefix show their last child; nothing else.
    EXPECT_TRUE(transition(1)->activeSelf());
    EXPECT_TRUE(transition(2)->activeSelf());
    EXPECT_FALSE(transition(3)->activeSelf());
    EXPECT_FALSE(transition(4)->activeSelf());
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(entry(i).findChild("Panel")->activeSelf()) << i;

    // The transitions end in real time, also in a frozen game.
    world.clock().timeScale = 0.0f;
    // The references turn empty once their objects are destroyed, which plain pointers would not
    // do. That is how the end of the transitions is seen below.
    const Ref<SceneObject> first(transition(1)), second(transition(2));
    // 29 frames are 0.483 s, inside the 0.5 s transition; two more make 0.517 s. With timeScale at
    // 0, a transition in game time would never end.
    step(29);
    EXPECT_TRUE(first && second);
    step(2);
    EXPECT_FALSE(first || second);
    // These two were never shown, so they never played and were not removed.
    EXPECT_TRUE(transition(3) && transition(4));
}

TEST_F(LoadingManagerTest, ALaterLoadShowsNothingAndKeepsTheFirstManager) {
    world.loadSceneNow("GameScene");
    // 120 frames are 2 s, past the 1.5 s loading state, so the first manager has finished and lost
    // its children.
    step(120);
    LoadingManager* first = &manager();
    // Drops the lines of the first load, so that awoken() reports the reloaded scene alone.
    journal.clear();
    world.reloadScene(0);
    step();
    EXPECT_EQ(&manager(), first);
    EXPECT_EQ(world.findComponents<LoadingManager>().size(), 1u);
    EXPECT_EQ(first->sceneObject().childCount(), 0);
    // The new scene's objects start as stored: at once, transitions hidden.
    EXPECT_EQ(awoken(),
              (std::vector<std::string>{"Game", "CanvasMain", "Canvas", "canvasLower", "MyCanvas"}));
    // The reloaded scene built its own manager with a screen of its own; one more frame lets that
    // copy disappear completely.
    step();
    int screens = 0;
    // The comparison adds 1 for each object of that name, so the sum is the number of loading
    // screens left.
    for (const auto& o : world.objects()) screens += o->name() == "LoadingBackdrop";
    EXPECT_EQ(screens, 0) << "the copy went with its loading screen";
    // One second is twice the length of a transition. The object still exists and is hidden, so it
    // was neither played nor removed.
    step(60);
    EXPECT_FALSE(world.find("CanvasMain")->findChild("EndTransition")->activeSelf());
}

TEST_F(LoadingManagerTest, WithNothingListedAndALoadingStateOfNoLengthTheScreenGoesAfterTheFirstFrame) {
    listed = false;
    loadingLength = 0.0f;
    world.loadSceneNow("GameScene");
    step();
    EXPECT_EQ(manager().sceneObject().childCount(), 0);
}

// With a list there are two stages even at length zero: the first frame holds the objects back,
// the second wakes all five. Nothing may awake in the frame in which the screen is set up.
TEST_F(LoadingManagerTest, ALoadingStateOfNoLengthBringsTheListAliveInTheNextFrame) {
    loadingLength = 0.0f;
    world.loadSceneNow("GameScene");
    step();
    EXPECT_TRUE(journal.empty());
    step();
    EXPECT_EQ(awoken().size(), 5u);
}

}  // namespace
}  // namespace dj::testing
