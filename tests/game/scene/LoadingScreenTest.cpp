// The app's first load of the real "GameScene": the loading screen holds the
// game back, plays, goes, and the display comes out of its sky; later loads
// start at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "game/core/LoadingManager.h"
#include "game/scene/GameScene.h"
#include "support/GameSceneFixture.h"

namespace dj::testing {
namespace {

class LoadingScreenTest : public EngineFixture {
  protected:
    GameSession session;
    LoadingScreenTest() {
        device.setLanguage("en");
        registerGameScenes(world, session);
        world.loadSceneNow("GameScene");
    }

    LoadingManager& manager() { return *LoadingManager::instance; }
    SceneObject* screen() { return LoadingManager::instance ? &manager().sceneObject() : nullptr; }
};

TEST_F(LoadingScreenTest, HoldsTheGameBackWhileItPlaysThenTheDisplayComesOutOfItsSky) {
    ASSERT_TRUE(screen());
    EXPECT_EQ(screen()->name(), "LoadingScreen");
    EXPECT_EQ(world.objects().front().get(), screen()) << "made first";
    const auto held = manager().gameGo;
    // The player first, then the world around the climb, the display, and
    // last the rate prompt, which hides the banner the display asks for.
    ASSERT_GE(held.size(), 4u);
    EXPECT_EQ(held.front()->name(), "Player");
    EXPECT_EQ(held[held.size() - 2]->name(), "Canvas");
    EXPECT_EQ(held.back()->name(), "RateMe");
    EXPECT_TRUE(
        std::any_of(held.begin(), held.end(), [](const auto& o) { return o->name() == "BelowView"; }));
    step();
    for (const auto& o : held) EXPECT_FALSE(o->activeSelf()) << o->name();
    ASSERT_EQ(screen()->childCount(), 2);
    EXPECT_TRUE(screen()->child(0)->activeSelf());
    EXPECT_TRUE(screen()->child(1)->activeSelf());
    const float length = screen()->child(1)->getComponent<Animator>()->currentStateLength();
    EXPECT_GE(length, 1.0f);
    EXPECT_LE(length, 2.0f);
    EXPECT_FALSE(screen()->child(1)->findChild("Title")->getComponent<ui::Text>()->text.empty());

    // A press on the loading screen goes nowhere.
    tap();
    step();
    EXPECT_EQ(world.clock().timeScale, 1.0f);

    step(static_cast<int>(length * 60.0f));
    for (const auto& o : held) EXPECT_TRUE(o->activeSelf()) << o->name();
    EXPECT_EQ(screen()->childCount(), 0) << "the loading screen went";
    SceneObject& canvas = *held[held.size() - 2];
    SceneObject* transition = canvas.child(canvas.childCount() - 1);
    ASSERT_EQ(transition->name(), "EndTransition");
    EXPECT_TRUE(transition->activeSelf());
    const Ref<SceneObject> veil(*transition);
    step();
    EXPECT_EQ(world.clock().timeScale, 0.0f) << "the game waits for play behind it";
    ASSERT_TRUE(playButton(world, 0)) << "play can be pressed through it";
    step(40);
    EXPECT_FALSE(veil) << "gone in real time";
    ASSERT_TRUE(pressPlay(world));
}

TEST_F(LoadingScreenTest, LaterLoadsStartAtOnceWithTheirTransitionsHidden) {
    // More than three seconds, past the two that the loading screen may last.
    step(200);
    LoadingManager* first = LoadingManager::instance.get();
    ASSERT_TRUE(first);
    world.loadSceneNow("GameScene");
    EXPECT_EQ(LoadingManager::instance.get(), first);
    step();
    EXPECT_TRUE(world.findWithTag("Player"));
    EXPECT_TRUE(playButton(world, 0));
    SceneObject& canvas = *world.findWithTag("UiManager");
    EXPECT_EQ(canvas.child(canvas.childCount() - 1)->name(), "EndTransition");
    EXPECT_FALSE(canvas.child(canvas.childCount() - 1)->activeSelf());
    // The second load must not leave a second manager beside the one that survived.
    EXPECT_EQ(world.findComponents<LoadingManager>().size(), 1u);
}

}  // namespace
}  // namespace dj::testing
