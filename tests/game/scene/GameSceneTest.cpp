#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/Autoplay.h"
#include "app/RunSummary.h"
#include "engine/render/Camera.h"
#include "engine/scene/StateHash.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/Tuning.h"
#include "game/player/Controller.h"
#include "game/scene/GameScene.h"
#include "game/world/BelowView.h"
#include "game/world/PlatformMovement.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"

namespace dj::testing {
namespace {

// Judges every landing as the landing score does: perfect within 0.3 of the
// platform landed on before (of x = 0 for the first).
class LandingJudge : public Component {
  public:
    int landings = 0;
    int perfect = 0;
    void OnPlayerDetected(SceneObject* platform, const std::string&) {
        const float x = platform->position().x;
        perfect += std::abs(x - last_) <= 0.3f;
        ++landings;
        last_ = x;
    }

  protected:
    void start() override {
        EventManager::StartListening("OnPlayerDetected",
                                     EventListener::of<&LandingJudge::OnPlayerDetected>(*this));
    }

  private:
    float last_ = 0.0f;
};

class GameSceneTest : public EngineFixture {
  protected:
    GameSession session;
    GameSceneTest() {
        registerGameScenes(world, session);
        loadAfterTheLoadingScreen(world);
        judge = &world.createObject("Judge").addComponent<LandingJudge>();
    }

    Controller& controller() { return *world.findWithTag("Player")->getComponent<Controller>(); }
    float playerFeet() {
        return world.findWithTag("Player")->position().y - tuning::kPlayerBox.y * 0.5f - tuning::kContactGap;
    }
    SceneObject* drifting(int k) {
        const float y = -3.58f + 1.82f * static_cast<float>(k);
        for (const auto& o : world.objects())
            if (o->nameStartsWith("Platform_") && std::abs(o->position().y - y) < 1e-3f) return o.get();
        return nullptr;
    }

    static constexpr float kStartFeet = -3.58f - 1.82f + 0.18f;
    LandingJudge* judge = nullptr;
};

TEST_F(GameSceneTest, IsBuildIndexZeroAndWaitsOnTheStartPlatformForTheFirstTap) {
    EXPECT_EQ(world.activeSceneIndex(), 0);
    SceneObject* camera = world.findWithTag("MainCamera");
    ASSERT_TRUE(camera && camera->getComponent<Camera>());
    EXPECT_EQ(camera->parent(), world.findWithTag("Player"));
    EXPECT_FLOAT_EQ(camera->getComponent<Camera>()->orthographicSize, 5.0f);
    EXPECT_EQ(world.findWithTag("Player")->name(), "Player");
    EXPECT_TRUE(world.findWithTag("Music"));

    // Nothing moves before play is pressed.
    ASSERT_TRUE(playButton(world));
    step(2);
    ASSERT_TRUE(drifting(0));
    const float waiting = drifting(0)->position().x;
    step(120);
    EXPECT_EQ(drifting(0)->position().x, waiting);
    tap();  // the play field, before play: no start
    step();
    EXPECT_FALSE(controller().isStarted);

    ASSERT_TRUE(pressPlay(world));
    step(240);
    EXPECT_FALSE(controller().isStarted);
    EXPECT_TRUE(controller().isGrounded);
    EXPECT_NEAR(playerFeet(), kStartFeet, 1e-4f);
    ASSERT_TRUE(drifting(0));  // the first platform drifts at -3.58 ...
    EXPECT_TRUE(drifting(1));  // ... and more keep coming
    EXPECT_TRUE(drifting(0)->getComponent<PlatformMovement>());
    EXPECT_LE(std::abs(drifting(0)->position().x), 2.5f + 0.2f);
}

// The assembly sets every reference its components name, on the app's first
// load with its loading screen and on a later one.
TEST_F(GameSceneTest, EveryReferenceTheComponentsNeedIsSet) {
    ASSERT_TRUE(pressPlay(world));
    step(30);
    EXPECT_FALSE(world.log().contains("the scene did not set", LogLevel::Error));
    EXPECT_EQ(world.log().count(LogLevel::Error), 0);
}

TEST_F(GameSceneTest, ATimedTapLandsOnTheNextPlatform) {
    ASSERT_TRUE(pressPlay(world));
    Autoplay eye(world);
    int frames = 0;
    for (; frames < 1200; ++frames) {
        eye.beforeFrame();
        const auto landing = eye.landingIfTapped(0);
        if (drifting(0) && landing && std::abs(*landing) <= 0.3f) break;
        step();
    }
    ASSERT_LT(frames, 1200) << "platform 0 never came round";
    tap();
    step(60);
    SceneObject* first = drifting(0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->getComponent<PlatformMovement>());  // landed: it splashed and stopped
    EXPECT_NEAR(playerFeet(), -3.58f + tuning::kPlatformBox.y * 0.5f, 0.02f);
    EXPECT_TRUE(controller().isGrounded);
    EXPECT_EQ(judge->landings, 1);
    EXPECT_EQ(judge->perfect, 1);
}

TEST_F(GameSceneTest, AMistimedTapMissesAndFallsBackOntoTheStartPlatform) {
    ASSERT_TRUE(pressPlay(world));
    tap();  // platform 0 is still far out at the side of the view
    step(90);
    EXPECT_TRUE(controller().isStarted);
    EXPECT_NEAR(playerFeet(), kStartFeet, 0.02f);
    ASSERT_TRUE(drifting(0));
    EXPECT_TRUE(drifting(0)->getComponent<PlatformMovement>());
    EXPECT_EQ(judge->landings, 0);
}

TEST_F(GameSceneTest, TheCameraRidesWithThePlayer) {
    SceneObject& camera = *world.findWithTag("MainCamera");
    const float offset = camera.position().y - world.findWithTag("Player")->position().y;
    ASSERT_TRUE(pressPlay(world));
    step();  // the player stands
    tap();
    step(12);
    EXPECT_GT(playerFeet(), kStartFeet + 1.0f);
    EXPECT_NEAR(camera.position().y - world.findWithTag("Player")->position().y, offset, 1e-4f);
}

TEST_F(GameSceneTest, AutoplayLandsFiftyTimesInThreeMinutesWithoutASideHit) {
    world.log().verbose = true;
    ASSERT_TRUE(pressPlay(world));
    Autoplay bot(world);
    RunSummary summary;
    summary.attach(world);
    for (int frame = 0; frame < 10800; ++frame) {
        bot.beforeFrame();
        step();
        summary.afterFrame(world);
    }
    std::printf("autoplay: %d taps, %d landings (%d perfect), height %.2f\n", bot.taps(), summary.landings(),
                judge->perfect, world.findWithTag("Player")->position().y);
    RecordProperty("landings", summary.landings());
    RecordProperty("perfect", judge->perfect);
    EXPECT_GE(summary.landings(), 50);
    EXPECT_EQ(judge->landings, summary.landings());
    EXPECT_FALSE(world.log().contains("Side hit", LogLevel::Debug));
    EXPECT_GT(playerFeet(), kStartFeet + 1.82f * 49.0f);

    // What fell below the view went: the start platform, and every platform
    // more than the areas' depth under the view. The areas follow the bottom
    // of the view as it stands while the player stands on a platform, so that
    // a jump or a throw in the air does not sweep them up.
    EXPECT_FALSE(world.find("Platform_Start"));
    const float viewBottom = world.findComponent<BelowView>()->edge();
    for (const auto& o : world.objects()) {
        if (!o->nameStartsWith("Platform") || o->name() == "PlatformSpawner") continue;
        EXPECT_GT(o->position().y, viewBottom - 4.0f) << o->name();
    }
}

// The bot's forecast takes the physics step and the frame time apart, so it
// plays as well at any frame rate. Typed platforms in its way throw it
// several steps up at a time (no landing, but a climb, and the landing after
// it is seldom perfect) and enemies make it wait, so it lands and climbs a
// little less than forty times a minute.
class AutoplayFrameRate : public GameSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutoplayFrameRate, ClimbsAboutFortyStepsAMinuteLandingNearlyAlwaysPerfectly) {
    const int fps = GetParam();
    ASSERT_TRUE(pressPlay(world));
    Autoplay bot(world);
    RunSummary summary;
    summary.attach(world);
    for (int frame = 0; frame < 60 * fps; ++frame) {
        bot.beforeFrame();
        step(1, 1.0 / fps);
        summary.afterFrame(world);
    }
    const float steps = (summary.maxHeight() - (kStartFeet + 0.9f)) / tuning::kStep;
    std::printf("autoplay at %d fps: %d landings (%d perfect), %.0f steps up in a minute\n", fps,
                summary.landings(), judge->perfect, steps);
    EXPECT_GE(steps, 33.0f);
    EXPECT_GE(summary.landings(), 25);
    EXPECT_GE(judge->perfect, summary.landings() * 8 / 10);
    EXPECT_FALSE(world.log().contains("Side hit", LogLevel::Info));
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, AutoplayFrameRate, ::testing::Values(30, 60, 120, 500));

TEST_F(GameSceneTest, SameSeedSameRun) {
    auto run = [](std::uint64_t seed) {
        GameSession own;
        World w;
        w.log().quiet = true;
        w.random().seed(seed);
        registerGameScenes(w, own);
        w.loadSceneNow("GameScene");
        pressPlay(w);
        Autoplay bot(w);
        for (int frame = 0; frame < 1500; ++frame) {
            bot.beforeFrame();
            w.frame(1.0 / 60.0);
        }
        return stateHash(w);
    };
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
    world.makeCurrent();
}

// Each World makes the game's sounds once, at its first load of the scene,
// and every later load of that World uses the same clips.
TEST_F(GameSceneTest, TheSoundsAreMadeOncePerWorld) {
    const std::vector<ClipPtr> combos = controller().comboClips;
    ASSERT_EQ(combos.size(), 4u);
    ASSERT_TRUE(combos.front());
    // Its audio plays nothing: the clips have their lengths, no samples.
    EXPECT_TRUE(combos.front()->samples.empty());
    EXPECT_GT(combos.front()->duration(), 0.3f);
    world.loadSceneNow("GameScene");
    EXPECT_EQ(controller().comboClips, combos);

    GameSession otherSession;
    World other;
    other.log().quiet = true;
    registerGameScenes(other, otherSession);
    loadAfterTheLoadingScreen(other);
    const auto& theirs = other.findWithTag("Player")->getComponent<Controller>()->comboClips;
    ASSERT_EQ(theirs.size(), combos.size());
    EXPECT_NE(theirs.front(), combos.front());
    EXPECT_EQ(theirs.front()->name, combos.front()->name);
    world.makeCurrent();
}

TEST_F(GameSceneTest, AReloadStartsAFreshRunAndKeepsTheOneProgressRecord) {
    DataManager* record = DataManager::instance.get();
    ASSERT_TRUE(record);
    RunSummary summary;
    summary.attach(world);
    ASSERT_TRUE(pressPlay(world));
    EventManager::TriggerEvent("OnPlayerDetected", world.find("Platform_Start"), "true");
    tap();
    step(30);
    ASSERT_TRUE(controller().isStarted);
    world.reloadScene(0);
    step();
    step(10);
    EXPECT_EQ(DataManager::instance.get(), record);
    EXPECT_EQ(world.findComponents<DataManager>().size(), 1u);
    EXPECT_FALSE(controller().isStarted);
    EXPECT_NEAR(playerFeet(), kStartFeet, 1e-4f);
    // The new player found the new bus.
    ASSERT_TRUE(EventManager::instance);
    EXPECT_EQ(EventManager::instance->eventDictionary.at("OnPlayerDetected").listenerCount(), 2);
    // The run summary kept counting: it joined the new bus beside the player.
    EventManager::TriggerEvent("OnPlayerDetected", world.find("Platform_Start"), "true");
    EXPECT_EQ(summary.landings(), 2);
}

}  // namespace
}  // namespace dj::testing
