#include "game/player/AdDefeatManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DefeatSceneFixture.h"

namespace dj::testing {
namespace {

// The first defeat of a run, by a platform beside the player, up to the
// moment the offer is on the screen and the game is frozen.
class AdDefeatManagerTest : public DefeatSceneFixture {
  protected:
    AdDefeatManagerTest() {
        play();
        cause = &world.createObject("Platform_Cause");
        cause->setPosition({1.2f, 0.6f});
        defeat().ConfigureDefeatGUI(cause, "Right");
        wait(0.55);
        // Drops the sounds made so far, so that played() counts only what a test itself sets off.
        audio.clear();
    }
    SceneObject* cause = nullptr;
    SceneObject& countdown() { return *hud().continueCountdown; }
    SceneObject& scorePanel() { return *hud().currentScoreText->sceneObject().parent(); }
    std::string countdownText() { return countdown().child(0)->getComponent<ui::Text>()->text; }
    void watchToTheEnd() {
        // The video has to be ready before the press, because a press without one restarts the
        // run.
        ads.ready["rewardedVideo"] = true;
        press(*offerScreen().findChild("WatchBtn")->getComponent<ui::Button>());
        ads.finish("rewardedVideo", ShowResult::Finished);
    }
};

TEST_F(AdDefeatManagerTest, TheOfferRunsOutAfterFourSecondsOfRealTime) {
    ASSERT_TRUE(offerScreen().activeSelf());
    ASSERT_EQ(world.clock().timeScale, 0.0f);
    EXPECT_FALSE(offer().canJump);
    EXPECT_NEAR(offer().offerTimeLeft(), 4.0, 0.07);
    hud().currentScoreText->text = "12";
    wait(2.0);
    EXPECT_NEAR(offer().offerTimeLeft(), 2.0, 0.07);
    wait(1.9);
    EXPECT_TRUE(offerScreen().activeSelf());
    EXPECT_FALSE(resultScreen().activeSelf());
    wait(0.2);
    EXPECT_TRUE(showsTheResult());
    EXPECT_EQ(saved().lastScore, 12) << "recorded as the result shows";
    wait(10.0);
    EXPECT_TRUE(showsTheResult()) << "until the player chooses";
}

TEST_F(AdDefeatManagerTest, TheCloseButtonClicksAndShowsTheResult) {
    press(*offer().adClose);
    EXPECT_EQ(played("click"), 1);
    EXPECT_TRUE(showsTheResult());
}

TEST_F(AdDefeatManagerTest, NoVideoReadyHidesTheOfferAndShowsTheResultAtOnce) {
    ads.ready["rewardedVideo"] = false;
    const int hides = ads.bannerHides;
    offer().AdBtnClicked();
    EXPECT_EQ(ads.bannerHides, hides + 1);
    step();
    EXPECT_TRUE(showsTheResult());
    EXPECT_EQ(record().currentStars, 40);
}

// A video that outlasts the offer does not restart the run underneath it.
TEST_F(AdDefeatManagerTest, TheVideoStopsTheTimeOut) {
    ads.ready["rewardedVideo"] = true;
    offer().AdBtnClicked();
    EXPECT_EQ(offer().offerTimeLeft(), 0.0);
    wait(6.0);
    EXPECT_FALSE(resultScreen().activeSelf());
    ads.finish("rewardedVideo", ShowResult::Skipped);
    step();
    EXPECT_TRUE(showsTheResult());
    EXPECT_TRUE(world.log().contains("Ad skipped", LogLevel::Info));
}

TEST_F(AdDefeatManagerTest, AFinishedVideoRevivesThePlayerAboveTheCause) {
    // Taken before the revival, which moves the cause: from (1.2, 0.6) it goes to (0, 0.6), and
    // the player is put 2.15 above it, at 2.75.
    const float causeY = cause->position().y;
    watchToTheEnd();
    EXPECT_EQ(hud().totalStarsTxt->text, "45");
    EXPECT_EQ(saved().currentStars, 45);
    EXPECT_EQ(player().position(), (Vec2{0.0f, causeY + 2.15f}));
    EXPECT_EQ(cause->position(), (Vec2{0.0f, causeY}));
    EXPECT_EQ(body().velocity(), (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(player().getComponent<Animator>()->currentState(), "Character Idle - continuous");
    EXPECT_FALSE(defeat().IsDead());
    EXPECT_TRUE(controller().enabled());
    EXPECT_EQ(world.findWithTag("MainCamera")->parent(), &player());
    EXPECT_EQ(played("click"), 1);
    EXPECT_EQ(world.clock().timeScale, 0.0f);
}

// From the end of the video: "3" at once, "2", "1", then "GO!" with the game
// and the jump back at 3 s, and the score panel back at 4 s. Taps before then
// do nothing.
TEST_F(AdDefeatManagerTest, TheCountdownInRealTime) {
    watchToTheEnd();
    std::vector<std::string> shown;
    std::vector<int> changedAt;
    int resumedAt = -1, jumpAt = -1, panelBackAt = -1;
    for (int frame = 0; frame < 300; ++frame) {
        // Taps fall on frames 10, 30, 50 and so on until a jump is seen; 170 is the last before
        // the resume at 180, and 190 the first after it.
        if (frame % 20 == 10 && jumpAt < 0) tap();
        step();
        if (countdown().activeSelf() && (shown.empty() || shown.back() != countdownText())) {
            shown.push_back(countdownText());
            changedAt.push_back(frame);
        }
        if (resumedAt < 0 && world.clock().timeScale > 0.0f) resumedAt = frame;
        if (jumpAt < 0 && body().velocity().y > 1.0f) jumpAt = frame;
        if (panelBackAt < 0 && scorePanel().activeSelf()) panelBackAt = frame;
        if (frame < 180) {
            EXPECT_FALSE(offer().canJump) << frame;
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "GO!"}));
    EXPECT_EQ(changedAt, (std::vector<int>{0, 60, 120, 180}));
    EXPECT_EQ(played("tick"), 3);
    EXPECT_EQ(resumedAt, 180);
    EXPECT_FALSE(countdown().activeSelf());
    EXPECT_EQ(panelBackAt, 240);
    EXPECT_GT(jumpAt, 180) << "no jump before the game resumed";
    EXPECT_TRUE(offer().canJump);
}

// After a revival the next defeat, here a fall, shows the result without an offer.
TEST_F(AdDefeatManagerTest, ASecondDefeatAfterARevivalIsNotOfferedAgain) {
    watchToTheEnd();
    wait(3.1);
    ASSERT_EQ(world.clock().timeScale, 1.0f);
    defeat().ConfigureDefeatGUI(&fallArea(), "None");
    wait(0.6);
    EXPECT_TRUE(showsTheResult());
    EXPECT_EQ(saved().currentStars, 45);
}

// Without a video as the offer opens (the player has 40 stars), 20 of them
// continue the run: they go and are saved at once, and the video's revival
// and countdown follow; the next defeat ends the run.
TEST_F(AdDefeatManagerTest, WithoutAVideoTwentyStarsContinueTheRun) {
    ASSERT_EQ(offer().way(), AdDefeatManager::Way::Stars);
    const float causeY = cause->position().y;
    press(*offer().starsBtn);
    EXPECT_EQ(record().currentStars, 20);
    EXPECT_EQ(saved().currentStars, 20);
    EXPECT_EQ(hud().totalStarsTxt->text, "20");
    EXPECT_EQ(offer().offerTimeLeft(), 0.0) << "the time-out stopped";
    EXPECT_EQ(player().position(), (Vec2{0.0f, causeY + 2.15f}));
    EXPECT_FALSE(defeat().IsDead());
    EXPECT_EQ(played("click"), 1);
    EXPECT_TRUE(ads.shown.empty());
    wait(3.1);
    EXPECT_EQ(world.clock().timeScale, 1.0f);
    EXPECT_TRUE(offer().canJump);
    defeat().ConfigureDefeatGUI(&fallArea(), "None");
    wait(0.6);
    EXPECT_TRUE(showsTheResult());
    EXPECT_EQ(saved().currentStars, 20);
}

class ContinueWayTest : public DefeatSceneFixture {};

// The offer opens on the video when one is ready, else on the stars when
// there are enough, else on the words that there is no way; with none, the
// stars cannot be spent and the offer runs out to the result.
TEST_F(ContinueWayTest, TheVideoElseTheStarsElseNoWay) {
    using Way = AdDefeatManager::Way;
    struct Case {
        bool video;
        int stars;
        Way way;
    };
    for (const Case c : {Case{true, 40, Way::Video}, Case{true, 0, Way::Video}, Case{false, 20, Way::Stars},
                         Case{false, 19, Way::None}}) {
        ads.ready["rewardedVideo"] = c.video;
        play();
        record().currentStars = c.stars;
        defeat().ConfigureDefeatGUI(&fallArea(), "None");
        wait(0.55);
        const std::string what = std::to_string(c.video) + " " + std::to_string(c.stars);
        ASSERT_TRUE(offerScreen().activeSelf()) << what;
        EXPECT_EQ(offer().way(), c.way) << what;
        EXPECT_EQ(offerScreen().findChild("StarsWay")->activeSelf(), c.way == Way::Stars) << what;
        EXPECT_EQ(offerScreen().findChild("NoWay")->activeSelf(), c.way == Way::None) << what;
        if (c.way != Way::None) continue;
        offer().StarsClicked();
        EXPECT_EQ(record().currentStars, c.stars) << "nothing to spend them on";
        wait(4.1);
        EXPECT_TRUE(resultScreen().activeSelf()) << "ran out: the result";
    }
}

}  // namespace
}  // namespace dj::testing
