// What the real "GameScene" sounds while the game itself stands still: the
// loading screen of the app's first moments, and a defeat's continue offer,
// its video and the revival's countdown, or the offer running out through
// the result into the next run. At every frame something sounds, as a mixer
// would play it.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/core/GameSession.h"
#include "game/player/AdDefeatManager.h"
#include "game/player/DefeatManager.h"
#include "game/scene/GameScene.h"
#include "game/services/AdsManager.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"
#include "support/ListeningAudio.h"
#include "support/ScriptedAds.h"

namespace dj::testing {
namespace {

class SoundWithoutGapsTest : public EngineFixture {
  protected:
    SoundWithoutGapsTest() {
        device.setLanguage("en");
        world.setAds(&ads);
        world.setAudio(&listening);
        registerGameScenes(world, session);
        world.loadSceneNow("GameScene");
    }

    DefeatManager& defeat() { return *world.findWithTag("UiManager")->getComponent<DefeatManager>(); }
    SceneObject& offerScreen() { return *defeat().adDefeatScreen; }

    // A hand-over from one sound to the next may leave this much unheard (a
    // scene's objects start a frame after they come alive); dead air is
    // anything longer.
    static constexpr double kLongestGap = 0.05;

    // Runs frames while `going` holds, at most `seconds` of them, and fails
    // at the first silence longer than kLongestGap. The frames it ran.
    template <typename Going>
    int listenWhile(Going going, double seconds, const char* what) {
        int frames = 0, silent = 0;
        for (; going() && frames < static_cast<int>(seconds * 60.0); ++frames) {
            step();
            silent = listening.sounding().empty() ? silent + 1 : 0;
            if (static_cast<double>(silent) / 60.0 > kLongestGap) {
                ADD_FAILURE() << "silence from " << static_cast<double>(frames + 1 - silent) / 60.0
                              << " s into " << what;
                return frames;
            }
        }
        return frames;
    }
    void listenFor(double seconds, const char* what) {
        listenWhile([] { return true; }, seconds, what);
    }

    // Play, and a fall: the start platform taken from under the player.
    void playAndFall() {
        ASSERT_TRUE(pressPlay(world));
        world.destroy(*world.find("Platform_Start"));
        tap();
        listenWhile([&] { return !defeat().IsDead(); }, 4.0, "the fall");
        ASSERT_TRUE(defeat().IsDead()) << "no fall";
        listenWhile([&] { return !offerScreen().activeInHierarchy(); }, 1.0, "the defeat");
        ASSERT_TRUE(offerScreen().activeInHierarchy()) << "no offer";
    }

    GameSession session;
    ScriptedAds ads;
    ListeningAudio listening{[this] { return world.clock().realTime; }};
};

TEST_F(SoundWithoutGapsTest, TheLoadingScreenSoundsUntilTheThemeTakesOver) {
    SceneObject* splash = world.find("Splash");
    ASSERT_TRUE(splash);
    const float animation = splash->getComponent<Animator>()->currentStateLength();
    const auto* sound = splash->getComponent<AudioSource>();
    ASSERT_TRUE(sound && sound->clip) << "the splash plays a jingle";
    const ClipPtr jingle = sound->clip;
    // The splash goes when its animation ends, and its jingle with it.
    EXPECT_LE(jingle->duration(), animation);
    EXPECT_GE(jingle->duration(), animation - 0.1f);

    const int frames =
        listenWhile([&] { return listening.voicesOf("theme") == 0; }, 5.0, "the loading screen");
    EXPECT_GE(frames, static_cast<int>(animation * 60.0f) - 1) << "the loading screen played";
    EXPECT_EQ(listening.voicesOf("theme"), 1);
    ASSERT_TRUE(playButton(world));
    EXPECT_EQ(listening.voicesOf("theme"), 1);
}

// The video watched to the end: the theme goes on, softer, under the offer's
// clock, through the video and the countdown, and hands over to the game's
// own theme when play resumes.
TEST_F(SoundWithoutGapsTest, TheOfferTheVideoAndTheCountdownNeverFallSilent) {
    ads.ready[AdsManager::rewardedID] = true;
    playAndFall();
    EXPECT_EQ(listening.voicesOf("offer_clock"), 1);
    EXPECT_EQ(listening.voicesOf("theme"), 1) << "under the offer, the game's own paused";
    listenFor(1.0, "the offer");
    offerScreen().getComponent<AdDefeatManager>()->AdBtnClicked();
    ASSERT_EQ(ads.shown.size(), 1u);
    listenFor(5.0, "the video");
    EXPECT_EQ(listening.voicesOf("offer_clock"), 0) << "the clock went with the offer's content";
    ads.finish(AdsManager::rewardedID, ShowResult::Finished);
    listenWhile([&] { return world.clock().timeScale == 0.0f; }, 5.0, "the countdown");
    EXPECT_EQ(world.clock().timeScale, 1.0f) << "play resumed";
    listenFor(0.5, "the resumed run");
    EXPECT_EQ(listening.voicesOf("theme"), 1) << "one theme, not two";
}

TEST_F(SoundWithoutGapsTest, AnOfferThatRunsOutLeadsIntoTheNextRunWithoutASilence) {
    playAndFall();
    listenWhile([&] { return offerScreen().activeInHierarchy(); }, AdDefeatManager::kOfferSeconds + 1.0,
                "the offer");
    ASSERT_TRUE(defeat().defeatScreen->activeInHierarchy()) << "the result follows the offer";
    listenFor(0.5, "the result");
    EXPECT_EQ(listening.voicesOf("theme"), 1) << "the theme under the result";
    EXPECT_EQ(listening.voicesOf("offer_clock"), 0);
    const Ref<DefeatManager> before(defeat());
    defeat().PlayAgain();
    listenWhile([&] { return static_cast<bool>(before); }, 1.0, "the reload");
    EXPECT_FALSE(before) << "the next run";
    listenFor(0.5, "the next run");
    EXPECT_EQ(listening.voicesOf("theme"), 1);
    EXPECT_EQ(listening.voicesOf("offer_clock"), 0);
}

}  // namespace
}  // namespace dj::testing
