// Whole sessions of the real "GameScene" in one process: the bot plays run
// after run, through the local ad service, and every reload leaves the
// scores, the stars, the saved file and the scene as they should be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Autoplay.h"
#include "app/RunSummary.h"
#include "engine/services/LocalAdService.h"
#include "game/core/DataManager.h"
#include "game/core/GameSession.h"
#include "game/core/Saturating.h"
#include "game/core/TranslatorManager.h"
#include "game/hud/UiManager.h"
#include "game/player/Controller.h"
#include "game/scene/GameScene.h"
#include "game/services/AdsManager.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/SaveFile.h"
#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

// The real scene, as the runner sets it up: over the local ad service, whose
// videos here are short, in English on the headless 540 x 960 screen.
class SessionTest : public EngineFixture {
  protected:
    // What the game keeps for the app; the world is lent it.
    GameSession session;
    SessionTest() {
        device.setLanguage("en");
        world.setAds(&ads);
        registerGameScenes(world, session);
        world.loadSceneNow("GameScene");
        // The bot's presses take a finger's way: the ad service first.
        bot.press = [this](Vec2 at) {
            if (!ads.pointerPressed(at, world.screen().size())) world.input().press(at);
            if (!ads.pointerReleased()) world.input().release();
        };
    }

    GameProgressData& record() { return DataManager::instance->progress; }
    GameProgressData saved() const {
        const auto bytes = nrbf::readFile((dataDir / "GameProgress.dat").string());
        return bytes ? nrbf::decodeProgress(bytes.value()).value() : GameProgressData{};
    }
    // The display; none while the loading screen is up.
    UiManager* hud() {
        SceneObject* canvas = world.findWithTag("UiManager");
        return canvas ? canvas->getComponent<UiManager>() : nullptr;
    }

    static LocalAdSettings quickAds() {
        LocalAdSettings s;
        s.readyAfter = 0.5;
        s.videoSeconds = 1.0;
        return s;
    }
    void frame() {
        bot.beforeFrame();
        ads.tick(kDt);
        step(1, kDt);
        summary.afterFrame(world);
    }
    // What the display's score and star labels show.
    int score() {
        UiManager* h = hud();
        return h && h->currentScoreText ? labelCount(h->currentScoreText->text) : 0;
    }
    int stars() {
        UiManager* h = hud();
        return h && h->totalStarsTxt ? labelCount(h->totalStarsTxt->text) : -1;
    }

    static constexpr double kDt = 1.0 / 60.0;
    LocalAdService ads{AdsManager::localPlacements(), quickAds()};
    Autoplay bot{world, [] {
                     AutoplaySettings s;
                     s.missShare = 0.5;  // half the taps mistimed: short runs
                     s.seed = 7;
                     return s;
                 }()};
    RunSummary summary;
};

TEST_F(SessionTest, TwentyRunsInOneProcessLeaveTheRecordTheFileAndTheSceneRight) {
    constexpr int kRuns = 20;
    summary.attach(world);
    int best = record().topScore, last = record().lastScore;
    int scoreShown = 0, starsShown = 0;
    int offersBefore = 0, restartsBefore = 0;
    std::vector<std::size_t> objects;
    int checksDue = 0;  // frames until the next scene's first frame has run
    summary.onRunEnded = [&] {
        const int run = summary.runs();
        SCOPED_TRACE("run " + std::to_string(run));
        EXPECT_EQ(summary.scores().back(), scoreShown);
        // A defeat records the score shown; a new run from the pause veil
        // records nothing.
        if (summary.restarts() == restartsBefore) {
            best = std::max(best, scoreShown);
            last = scoreShown;
        }
        restartsBefore = summary.restarts();
        EXPECT_EQ(record().lastScore, last);
        EXPECT_EQ(record().topScore, best);
        EXPECT_EQ(record().currentStars, starsShown) << "the record holds the stars the label showed";
        EXPECT_EQ(saved(), record()) << "the file holds the record";
        EXPECT_EQ(summary.offers() - offersBefore, 1) << "one continue offer a run";
        offersBefore = summary.offers();
        checksDue = 2;
    };
    long frames = 0;
    while ((summary.runs() < kRuns || checksDue > 0) && frames < 60L * 60 * 20) {
        frame();
        ++frames;
        if (checksDue > 0 && --checksDue == 0) {  // the scene's first frame: its objects have started
            // The score markers come with the record (none for a score of 0).
            const auto markers =
                std::count_if(world.objects().begin(), world.objects().end(), [](const auto& o) {
                    return o->nameStartsWith("ScoreMarker") ||
                           (o->parent() && o->parent()->nameStartsWith("ScoreMarker"));
                });
            objects.push_back(world.objects().size() - static_cast<std::size_t>(markers));
            EXPECT_EQ(stars(), record().currentStars) << "the new label shows the record";
        }
        if (hud()) {
            scoreShown = score();
            starsShown = stars();
        }
    }
    ASSERT_EQ(summary.runs(), kRuns) << "in " << frames << " frames";
    std::printf("%d runs in %ld frames: %d defeats, %d revivals, %d new runs from the pause veil, best %d\n",
                summary.runs(), frames, summary.defeats(), summary.revivals(), bot.restarts(), best);
    ASSERT_EQ(objects.size(), static_cast<std::size_t>(kRuns));
    EXPECT_TRUE(
        std::all_of(objects.begin(), objects.end(), [&](std::size_t n) { return n == objects.front(); }))
        << "objects after each reload: " << ::testing::PrintToString(objects);
    // A revived run ends at its second defeat, any other at its first, but
    // for those that the bot restarted from the pause veil.
    EXPECT_EQ(summary.restarts(), bot.restarts());
    EXPECT_EQ(summary.defeats(), summary.runs() - summary.restarts() + summary.revivals());
    EXPECT_GT(summary.revivals(), 0);
    // Play, then play again on each run's result or play after a new run
    // from the pause veil.
    EXPECT_EQ(bot.playPresses(), kRuns + 1);
}

// Every landing buzzes (a perfect one longer), and so does every defeat,
// until the player switches vibration off.
TEST_F(SessionTest, LandingsPerfectsAndDefeatsBuzzUnlessVibrationIsOff) {
    summary.attach(world);
    const auto count = [this](int ms) {
        return std::count(device.vibrations().begin(), device.vibrations().end(), ms);
    };
    for (long frames = 0; summary.runs() < 2 && frames < 60L * 60 * 5; ++frames) frame();
    ASSERT_EQ(summary.runs(), 2);
    EXPECT_GT(summary.landings(), 0);
    EXPECT_EQ(count(kLandingBuzzMs) + count(kPerfectBuzzMs), summary.landings());
    EXPECT_EQ(count(kDefeatBuzzMs), summary.defeats());
    EXPECT_EQ(static_cast<long>(device.vibrations().size()), summary.landings() + summary.defeats());

    session.settings.vibration = false;
    const std::size_t before = device.vibrations().size();
    const int landingsBefore = summary.landings();
    for (long frames = 0; summary.runs() < 3 && frames < 60L * 60 * 5; ++frames) frame();
    ASSERT_EQ(summary.runs(), 3);
    EXPECT_GT(summary.landings(), landingsBefore);
    EXPECT_EQ(device.vibrations().size(), before);
}

// A player left standing without its ground (no contact begins, so no tap
// can jump) cannot go on; the bot does what a player can: it pauses and
// starts a new run from the pause veil, which records no score.
TEST_F(SessionTest, APlayerWhoCannotJumpIsStartedAgainFromThePauseVeil) {
    summary.attach(world);
    long frames = 0;
    while (bot.playPresses() == 0 && frames++ < 600) frame();
    ASSERT_EQ(bot.playPresses(), 1);
    frame();
    world.findWithTag("Player")->getComponent<Controller>()->isGrounded = false;
    while (summary.runs() == 0 && frames++ < 60 * 30) frame();
    EXPECT_EQ(summary.runs(), 1);
    EXPECT_EQ(bot.restarts(), 1);
    EXPECT_EQ(summary.restarts(), 1);
    EXPECT_EQ(summary.defeats(), 0);
    EXPECT_GE(bot.taps(), 3);
    EXPECT_TRUE(world.log().contains("does not jump", LogLevel::Info));
    EXPECT_EQ(record().lastScore, 0);
}

}  // namespace
}  // namespace dj::testing
