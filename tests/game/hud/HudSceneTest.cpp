// The heads-up display, the fall detector and the ads manager as the scene
// assembles them.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameSession.h"
#include "game/player/FallManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RateMe.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/SaveFile.h"
#include "support/GameSceneFixture.h"

namespace dj::testing {
namespace {

using HudSceneTest = GameSceneFixture;

TEST_F(HudSceneTest, TheTapHintShowsUntilTheFirstTapThenTheMoveHintForFiveSeconds) {
    record().isTutorialTapShown = false;
    play();
    ASSERT_TRUE(hud().tutorialTap->activeInHierarchy());
    EXPECT_FALSE(hud().tutorialMove->activeSelf());
    EXPECT_FALSE(hud().tutorialTap->child(0)->getComponent<ui::Text>()->text.empty());

    tap();
    step();
    ASSERT_TRUE(controller().isStarted);
    EXPECT_FALSE(hud().tutorialTap->activeSelf());
    ASSERT_TRUE(hud().tutorialMove);
    EXPECT_TRUE(hud().tutorialMove->activeSelf());
    EXPECT_TRUE(saved().isTutorialTapShown);
    step(4 * 60);
    EXPECT_TRUE(hud().tutorialMove);
    step(62);
    EXPECT_FALSE(hud().tutorialMove) << "gone five seconds after the first tap";

    world.loadSceneNow("GameScene");
    step();
    EXPECT_FALSE(hud().tutorialTap->activeSelf()) << "later scenes start without it";
}

TEST_F(HudSceneTest, WithTheTutorialDoneTheTapHintStaysHidden) {
    ASSERT_TRUE(record().isTutorialTapShown);
    play();
    EXPECT_FALSE(hud().tutorialTap->activeSelf());
    tap();
    step();
    EXPECT_TRUE(hud().tutorialMove);
    EXPECT_FALSE(hud().tutorialMove->activeSelf());
}

// The ad service's banner covers the bottom of the screen and takes the
// presses there: nothing of the display may reach into it, on a phone's
// screen or a tablet's, neither on the start panel nor in the run.
TEST_F(HudSceneTest, NothingOfTheDisplayReachesIntoTheBanner) {
    record().isTutorialTapShown = false;  // the hint low on the screen shows
    for (const Vec2 screen : {Vec2{540, 960}, Vec2{1080, 1920}, Vec2{1080, 2400}, Vec2{1536, 2048}}) {
        world.screen().setSize(screen);
        world.loadSceneNow("GameScene");
        for (const char* when : {"start", "run"}) {
            if (std::string(when) == "run")
                play();
            else
                ASSERT_TRUE(playButton(world));
            const PixelRect banner = LocalAdService::bannerRect(screen, BannerPosition::BottomCenter);
            int drawn = 0;
            for (const auto& o : world.objects()) {
                if (!o->activeInHierarchy() || !o->getComponent<ui::Graphic>()) continue;
                const PixelRect r = ui::RectTransform::of(*o).screenRect();
                if (r.w >= screen.x && r.h >= screen.y) continue;  // full-screen layers, none shown now
                ++drawn;
                const std::string where = o->name() + " at the " + when + " on " + std::to_string(screen.x) +
                                          "x" + std::to_string(screen.y);
                EXPECT_LE(r.y + r.h, banner.y) << where;
                EXPECT_GE(r.y, 0.0f) << where;
                EXPECT_GE(r.x, 0.0f) << where;
                EXPECT_LE(r.x + r.w, screen.x) << where;
            }
            EXPECT_GT(drawn, 10) << when;
        }
    }
}

TEST_F(HudSceneTest, TheFallAreaIsTheViewAndTravelsWithIt) {
    SceneObject* area = world.findWithTag("FallManager");
    ASSERT_TRUE(area && area->getComponent<FallManager>());
    SceneObject* camera = world.findWithTag("MainCamera");
    EXPECT_EQ(area->parent(), camera);
    const Camera& view = *camera->getComponent<Camera>();
    auto* box = area->getComponent<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isTrigger());
    const Rect bounds = box->bounds();
    EXPECT_NEAR(bounds.size().x, view.viewSize().x, 1e-4f);
    EXPECT_NEAR(bounds.size().y, view.viewSize().y, 1e-4f);
    EXPECT_NEAR(bounds.center().x, camera->position().x, 1e-4f);
    EXPECT_NEAR(bounds.center().y, camera->position().y, 1e-4f);
    play();
    step();  // the player stands
    tap();   // up it goes with the view
    step(20);
    EXPECT_NEAR(box->bounds().center().y, camera->position().y, 1e-4f);
    EXPECT_GT(camera->position().y, bounds.center().y + 1.0f);
}

// A fall ends the run.
TEST_F(HudSceneTest, AFallIsDetectedOnceNoPlatformIsLeftInView) {
    world.log().verbose = true;
    const FallManager& fall = *world.findWithTag("FallManager")->getComponent<FallManager>();
    play();
    step(120);
    ASSERT_GE(fall.triggerCount, 2) << "the start platform and the first drifting one";
    world.destroy(object("Platform_Start"));
    step();
    EXPECT_EQ(fall.fallsDetected(), 0);
    tap();  // the run starts and the player drops through where the floor was
    step(120);
    EXPECT_EQ(fall.fallsDetected(), 1);
    EXPECT_TRUE(world.log().contains("Fall detected", LogLevel::Debug));
    EXPECT_TRUE(controller().isStarted);
    EXPECT_TRUE(world.findWithTag("UiManager")->getComponent<DefeatManager>()->IsDead());
}

TEST_F(HudSceneTest, TheSceneUnloadReportsNoFall) {
    world.log().verbose = true;
    step(30);
    world.loadSceneNow("GameScene");
    step();
    EXPECT_FALSE(world.log().contains("Fall detected", LogLevel::Debug));
}

// The ad service has to be in place before the scene's first load.
class HudBannerTest : public EngineFixture {
  protected:
    // What the game keeps for the app; the world is lent it.
    GameSession session;
    HudBannerTest() : ads(AdsManager::localPlacements(), settings()) {
        world.setAds(&ads);
        registerGameScenes(world, session);
        world.loadSceneNow("GameScene");
    }
    static LocalAdSettings settings() {
        LocalAdSettings s;
        s.readyAfter = 0.5;
        return s;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ads.tick(1.0 / 60.0);
            step();
        }
    }
    LocalAdService ads;
};

// A banner not ready yet waits for game time, which runs once play is pressed.
TEST_F(HudBannerTest, EverySceneStartAsksForTheBannerThroughTheOneAdsManager) {
    run(60);
    EXPECT_FALSE(ads.bannerShown());
    ASSERT_TRUE(pressPlay(world));
    run(30);
    EXPECT_TRUE(ads.bannerShown());
    ads.hideBanner();
    world.loadSceneNow("GameScene");
    run(40);
    EXPECT_TRUE(ads.bannerShown()) << "the new scene's display asked again";
    EXPECT_EQ(world.findComponents<AdsManager>().size(), 1u);
    EXPECT_EQ(ads.initialiseCount(), 1);
}

// A rate prompt that opens as the app starts (two characters unlocked, never
// asked) comes out of the loading screen after the display: the banner that
// the display asks for stays hidden while the prompt is open.
class RatePromptAtStart : public EngineFixture {
  protected:
    GameSession session;
};

TEST_F(RatePromptAtStart, KeepsTheBannerHiddenOnceTheLoadingScreenEnds) {
    GameProgressData record;
    record.unlockedCharacters = {"Character_1", "Character_2"};
    record.rateMeCount = 0;
    ASSERT_TRUE(nrbf::replaceFile((dataDir / "GameProgress.dat").string(), nrbf::encodeProgress(record)));
    LocalAdSettings quick;
    quick.readyAfter = 0.0;
    LocalAdService ads(AdsManager::localPlacements(), quick);
    world.setAds(&ads);
    registerGameScenes(world, session);
    world.loadSceneNow("GameScene");
    int open = 0;
    for (int frame = 0; frame < 300; ++frame) {
        ads.tick(1.0 / 60.0);
        world.frame(1.0 / 60.0);
        const RateMe* prompt = world.findComponent<RateMe>();
        if (!prompt || !prompt->isOpen()) continue;
        ++open;
        EXPECT_FALSE(ads.bannerShown()) << "frame " << frame;
    }
    EXPECT_GT(open, 60) << "the prompt opened after the loading screen and stayed open";
    TearDown();  // the world goes before the ad service it uses
}

}  // namespace
}  // namespace dj::testing
