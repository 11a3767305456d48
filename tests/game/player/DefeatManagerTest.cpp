/*
 * Drives the loaded game scene from its start screen through a defeat and out again by video,
 * restart or the next run, and checks the state each step leaves. The tests call the defeat
 * manager directly or press its buttons, then advance the world with step() or wait(), since the
 * screens, reloads and the knock-back push show up only in later frames. Cases in a loop share one
 * fixture, so load counts and recorded sounds carry over from case to case unless a test clears
 * them or compares with a value taken before.
 */
#include "game/player/DefeatManager.h"

#include <gtest/gtest.h>

#include <string>

#include "support/DefeatSceneFixture.h"

namespace dj::testing {
namespace {

class DefeatManagerTest : public DefeatSceneFixture {
  protected:
    SceneObject& startPanel() { return *defeat().resumeBtn->sceneObject().parent(); }
    SceneObject& gameplay() { return *defeat().gameplayGUI->parent(); }
    // Takes the last child, which is the figure only once a defeat has detached the camera and
    // background, so call it after ConfigureDefeatGUI.
    SceneObject& figure() { return *player().child(player().childCount() - 1); }
    bool themePlaying() { return world.findWithTag("Music")->getComponent<AudioSource>()->isPlaying(); }
    // Each call creates another object in the world, so keep the reference when a test has to
    // compare the cause later.
    SceneObject& cause(const std::string& name = "Platform_Cause") {
        SceneObject& o = world.createObject(name);
        o.setPosition({0.3f, 1.5f});
        return o;
    }
};

TEST_F(DefeatManagerTest, TheSceneWaitsForThePlayButton) {
    load();
    EXPECT_EQ(world.clock().timeScale, 0.0f);
    EXPECT_TRUE(themePlaying());
    tap();  // on the play field, not on a button
    // Ten frames leave time for a start that comes late, not just one in the tap's own frame.
    step(10);
    EXPECT_FALSE(controller().isStarted);

    press(*defeat().resumeBtn);
    EXPECT_EQ(world.clock().timeScale, 1.0f);
    EXPECT_EQ(played("click"), 1);
    EXPECT_FALSE(startPanel().activeSelf());
    EXPECT_TRUE(gameplay().activeSelf());
    EXPECT_FALSE(controller().isStarted);  // the play press is not the run's first tap
    tap();
    step();
    EXPECT_TRUE(controller().isStarted);
}

// The press of the play button sets the game going in its own frame; it is
// no tap on the play field, whether the UI or the player sees it first, also
// in the scene's first frame, before the game has been put on hold.
TEST_F(DefeatManagerTest, ThePlayPressIsNoTapOnThePlayFieldWhicheverSeesItFirst) {
    // The four values combine two choices: odd ones let the UI see the press first, and 2 and 3
    // run a frame before pressing. So 1 is UI first in the scene's first frame, and 2 is player
    // first in a later one.
    for (const int c : {0, 1, 2, 3}) {
        const bool first = c % 2 == 1;
        uiFirst = first;
        world.loadSceneNow("GameScene");
        if (c >= 2) step();  // pressed in a later frame than the first
        press(*defeat().resumeBtn);
        ASSERT_EQ(world.clock().timeScale, 1.0f) << c;
        step(30);
        EXPECT_FALSE(controller().isStarted) << c;
        EXPECT_EQ(body().velocity().y, 0.0f) << c;
        tap();
        step();
        EXPECT_TRUE(controller().isStarted) << c;
        step();
        EXPECT_GT(body().velocity().y, 0.0f) << "the first tap jumps, " << c;
    }
}

// The push, read back from one physics step of the figure in the air: the
// velocity changes by F dt / m on top of gravity.
TEST_F(DefeatManagerTest, TheKnockBackPushesAndTiltsAwayFromTheSideHit) {
    struct Case {
        std::string dir;
        float vy;  // before the defeat
        float forceX, forceY, tilt;
    };
    // The sideways push depends on the direction alone, the upward one also on the speed: 280 when
    // falling or at rest, none when already rising. Names must match exactly, so "LeftSide" and
    // lower-case "right" give neither push nor tilt, though the player still dies.
    const std::vector<Case> cases{
        {"Left", 6.0f, 200.0f, 0.0f, -20.0f},     {"Left", -4.0f, 200.0f, 280.0f, -20.0f},
        {"Left", 0.0f, 200.0f, 280.0f, -20.0f},   {"Right", 6.0f, -200.0f, 0.0f, 20.0f},
        {"Right", -4.0f, -200.0f, 280.0f, 20.0f}, {"LeftSide", 6.0f, 0.0f, 0.0f, 0.0f},
        {"right", -4.0f, 0.0f, 0.0f, 0.0f},       {"None", -4.0f, 0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        play();
        player().setPosition({0.0f, 6.0f});
        const Vec2 cameraAt = world.findWithTag("MainCamera")->position();
        // The sideways speed of 1.5 is there to be lost: the defeat zeroes x and halves y, so 6
        // becomes 3 and -4 becomes -2. This is compared before any physics step, while the push
        // cannot yet show in the velocity.
        body().setVelocity({1.5f, c.vy});
        defeat().ConfigureDefeatGUI(&cause(), c.dir);
        EXPECT_TRUE(defeat().IsDead());
        EXPECT_EQ(body().velocity(), (Vec2{0.0f, c.vy * 0.5f})) << c.dir;
        EXPECT_EQ(body().gravityScale(), 5.0f);
        EXPECT_FALSE(controller().enabled());
        EXPECT_EQ(figure().name(), "character_1") << "the camera and background are off the player";
        EXPECT_EQ(figure().localRotation(), c.tilt) << c.dir;
        SceneObject& camera = *world.findWithTag("MainCamera");
        EXPECT_EQ(camera.parent(), nullptr);
        EXPECT_EQ(camera.position(), cameraAt);

        const float dt = world.clock().fixedDeltaTime, mass = body().mass();
        step();
        const Vec2 v = body().velocity();
        EXPECT_NEAR(v.x * mass / dt, c.forceX, 0.5f) << c.dir << " " << c.vy;
        // Undoes the step to get the force back. With vy -4 the figure starts at -2; adding back
        // gravity's 9.81 * 5 = 49.05 to the measured acceleration and multiplying by the mass
        // leaves the 280 push. The sideways check needs no start value, as x was zeroed.
        EXPECT_NEAR(((v.y - c.vy * 0.5f) / dt + 9.81f * 5.0f) * mass, c.forceY, 0.5f) << c.dir << " " << c.vy;
        EXPECT_EQ(fallSounds(), 1);
        audio.clear();
    }
}

TEST_F(DefeatManagerTest, ADefeatWhileDeadIsIgnored) {
    play();
    player().setPosition({0.0f, 6.0f});
    defeat().ConfigureDefeatGUI(&cause(), "Left");
    step();
    // Read after a step, so the first push is already in it and a second push or another halving
    // would show as a difference.
    const Vec2 v = body().velocity();
    // An unchanged routine count shows that the ignored defeat queued no second delayed screen.
    const std::size_t routines = world.scheduler().routineCount();
    defeat().ConfigureDefeatGUI(&cause("Platform_Second"), "Right");
    EXPECT_EQ(fallSounds(), 1);
    EXPECT_EQ(world.scheduler().routineCount(), routines);
    EXPECT_EQ(body().velocity(), v);
    EXPECT_EQ(figure().localRotation(), -20.0f);
}

TEST_F(DefeatManagerTest, TheFirstDefeatOffersTheVideoALaterOneShowsTheResult) {
    play();
    SceneObject& first = cause();
    defeat().ConfigureDefeatGUI(&first, "None");
    wait(0.45);
    EXPECT_FALSE(offerScreen().activeSelf());  // 0.5 s of game time first
    wait(0.1);
    EXPECT_TRUE(offerScreen().activeSelf());
    EXPECT_FALSE(defeat().defeatScreen->activeSelf());
    EXPECT_EQ(world.clock().timeScale, 0.0f);
    EXPECT_FALSE(themePlaying());
    EXPECT_EQ(body().gravityScale(), 0.0f);
    EXPECT_FALSE(player().getComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(defeat().deathCauseGO.get(), &first);

    // Revived by a video, then defeated again: no second offer.
    ads.ready["rewardedVideo"] = true;
    offer().AdBtnClicked();
    ads.finish("rewardedVideo", ShowResult::Finished);
    wait(3.1);
    // Both must hold before the second defeat: one that comes while dead is ignored, and the half
    // second before the screen needs running game time.
    ASSERT_FALSE(defeat().IsDead());
    ASSERT_EQ(world.clock().timeScale, 1.0f);
    defeat().ConfigureDefeatGUI(&first, "None");
    wait(0.6);
    EXPECT_TRUE(showsTheResult());
    EXPECT_FALSE(defeat().gameplayGUI->activeSelf());
}

// The result is recorded and saved as it shows, once, against the best
// before the run; play again reloads and starts the next run at once.
TEST_F(DefeatManagerTest, TheResultRecordsTheRunOnceAndPlayAgainStartsTheNextRunAtOnce) {
    struct Case {
        const char* shown;
        std::int32_t best;
        bool newBest;
    };
    // The last case is a tie: a score equal to the best, here 0 against 0, is no new best.
    for (const Case& c : {Case{"120", 100, true}, Case{"80", 100, false}, Case{"0", 0, false}}) {
        // Counted from zero so that the two loads expected below are the one for play() and the
        // one for play again.
        loads = 0;
        play();
        record().topScore = c.best;
        hud().currentScoreText->text = c.shown;
        defeat().isAdDefeatScreenShown = true;  // the offer was used in this scene
        defeat().ConfigureDefeatGUI(&cause(), "None");
        wait(0.6);
        ASSERT_TRUE(showsTheResult()) << c.shown;
        ASSERT_TRUE(defeat().outcome());
        // The outcome keeps the best from before the run, even though the saved top score has
        // already moved on, as with 100 against 120.
        EXPECT_EQ(defeat().outcome()->best, c.best);
        EXPECT_EQ(defeat().outcome()->newBest, c.newBest) << c.shown;
        EXPECT_EQ(saved().lastScore, std::stoi(c.shown));
        EXPECT_EQ(saved().topScore, std::max(c.best, std::stoi(c.shown)));
        // Changed after the result was recorded: if play again recorded once more, the last score
        // would become 5.
        hud().currentScoreText->text = "5";
        press(*defeat().playAgainBtn);
        step();
        EXPECT_EQ(loads, 2);
        EXPECT_EQ(record().lastScore, std::stoi(c.shown)) << "recorded once";
        EXPECT_EQ(world.clock().timeScale, 1.0f) << "the next run is under way";
        EXPECT_FALSE(defeat().resumeBtn->sceneObject().parent()->activeSelf());
    }
}

// How many stars the next character still costs, on the character button.
TEST_F(DefeatManagerTest, TheNextCharacterHint) {
    struct Case {
        const char* stars;
        int owned;
        bool hintShown;
        const char* hint;
        const char* textId;
    };
    // A character costs 50 stars, so 37 leaves 13 to go and 49 leaves 1; from 50 on there is no
    // hint. With 30 owned the button offers a change instead of an unlock, however many stars
    // there are, while 29 still counts as one to unlock.
    for (const Case& c :
         {Case{"37", 1, true, "13", "character_unlock"}, Case{"49", 29, true, "1", "character_unlock"},
          Case{"50", 1, false, "", "character_unlock"}, Case{"2147483647", 1, false, "", "character_unlock"},
          Case{"10", 30, false, "", "character_change"}, Case{"500", 30, false, "", "character_change"}}) {
        play();
        hud().totalStarsTxt->text = c.stars;
        // Padding with one repeated id is enough, because the cases vary only how many characters
        // are owned.
        record().unlockedCharacters.resize(static_cast<std::size_t>(c.owned), "Character_1");
        defeat().ConfigureDefeatGUI(&cause(), "None");
        wait(0.6);
        SceneObject& button = defeat().characterBtn->sceneObject();
        EXPECT_EQ(button.child(0)->activeSelf(), c.hintShown) << c.stars << " " << c.owned;
        EXPECT_EQ(button.child(1)->activeSelf(), !c.hintShown) << c.stars << " " << c.owned;
        if (c.hintShown) {
            EXPECT_EQ(button.child(0)->child(0)->getComponent<ui::Text>()->text, c.hint);
        }
        // The label's text id is checked in every case, also while the hint is shown in its place.
        EXPECT_EQ(button.child(1)->getComponent<Translator>()->TextId, c.textId) << c.stars << " " << c.owned;
    }
}

TEST_F(DefeatManagerTest, ARestartRecordsTheDisplayedScore) {
    struct Case {
        const char* shown;
        std::int32_t best, newBest, last;
    };
    // A displayed score too large for 32 bits is held at 2147483647 instead of wrapping, for both
    // the best and the last score.
    for (const Case& c : {Case{"120", 100, 120, 120}, Case{"80", 100, 100, 80}, Case{"0", 7, 7, 0},
                          Case{"99999999999", 5, 2147483647, 2147483647}}) {
        play();
        record().topScore = c.best;
        hud().currentScoreText->text = c.shown;
        const int before = loads;
        // Time and scores are checked before the next step, since the call sets and saves them
        // itself and only the reload waits for the end of the frame.
        defeat().ResumeAndRestartGame();
        EXPECT_EQ(world.clock().timeScale, 1.0f);
        EXPECT_EQ(record().topScore, c.newBest) << c.shown;
        EXPECT_EQ(record().lastScore, c.last) << c.shown;
        EXPECT_EQ(saved().topScore, c.newBest) << c.shown;
        EXPECT_EQ(saved().lastScore, c.last) << c.shown;
        step();
        EXPECT_EQ(loads, before + 1) << "reloaded after the frame";
        step();
        EXPECT_EQ(world.clock().timeScale, 0.0f) << "the new scene waits for play";
    }
}

TEST_F(DefeatManagerTest, TheBuyOrPlayButtonRestartsOnlyInThePlayState) {
    load();
    // A value other than 0, so that the restart's overwriting of it can be seen.
    record().lastScore = 33;
    press(*defeat().buyPlayBtn);  // a locked character: nothing here
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(played("click"), 0);
    // The button's first child being active is what marks the play state; the same press now
    // reloads.
    defeat().buyPlayBtn->sceneObject().child(0)->setActive(true);
    press(*defeat().buyPlayBtn);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(record().lastScore, 0);  // before any run
}

TEST_F(DefeatManagerTest, TheVideoForStars) {
    struct Case {
        bool ready;
        ShowResult result;
        std::int32_t stars, expected;
        const char* logged;
    };
    // A finished video pays 5 stars, capped at the 32-bit limit: 2147483646 gains only 1. A
    // skipped or failed one pays nothing but still reloads the scene.
    for (const Case& c :
         {Case{false, ShowResult::Finished, 40, 40, ""}, Case{true, ShowResult::Finished, 40, 45, ""},
          Case{true, ShowResult::Finished, 2147483646, 2147483647, ""},
          Case{true, ShowResult::Skipped, 40, 40, "Ad skipped"},
          Case{true, ShowResult::Failed, 40, 40, "Ad failed to load"}}) {
        load();
        record().currentStars = c.stars;
        ads.ready["rewardedVideo"] = c.ready;
        ads.shown.clear();
        const int hides = ads.bannerHides, before = loads;
        press(*defeat().adBtn);
        // The banner is hidden on every press, even when no video is ready.
        EXPECT_EQ(ads.bannerHides, hides + 1);
        if (c.ready) {
            EXPECT_EQ(ads.shown, std::vector<std::string>{"rewardedVideo"});
            EXPECT_EQ(loads, before) << "nothing until the video ends";
            ads.finish("rewardedVideo", c.result);
            step();
        }
        // With none ready the notice says so, and the panel stays.
        EXPECT_EQ(loads, c.ready ? before + 1 : before);
        EXPECT_EQ(record().currentStars, c.expected);
        EXPECT_EQ(saved().currentStars, c.expected);
        EXPECT_EQ(played("success"), c.ready && c.result == ShowResult::Finished ? 1 : 0);
        if (*c.logged) {
            EXPECT_TRUE(world.log().contains(c.logged, LogLevel::Info));
        }
        audio.clear();
    }
}

TEST_F(DefeatManagerTest, NoJumpWhileDeadOrWhileTheOfferForbidsIt) {
    struct Case {
        bool dead, canJump, jumps;
    };
    for (const Case& c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
        play();
        // The first tap is spent on starting the run, so the later tap tests a jump alone, from
        // the ground.
        tap();
        step(40);  // the run starts with a jump; back on the ground
        ASSERT_TRUE(controller().isGrounded);
        // Sets only the flag, without a defeat's knock-back or disabled controller, so nothing
        // else can be what stops the jump.
        defeat().IsDead(c.dead);
        offer().canJump = c.canJump;
        tap();
        step(3);
        EXPECT_EQ(body().velocity().y > 1.0f, c.jumps) << c.dead << c.canJump;
    }
}

}  // namespace
}  // namespace dj::testing
