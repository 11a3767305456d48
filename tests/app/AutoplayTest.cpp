// The bot on the screens around a run: it presses the play button where the
// button is, and at the continue offer it takes the video when one is ready,
// or the continue for stars offered instead, or lets the offer run out.
#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/TapPlaces.h"
#include "support/DefeatSceneFixture.h"

namespace dj::testing {
namespace {

class AutoplayTest : public DefeatSceneFixture {
  protected:
    AutoplayTest() {
        bot.press = [this](Vec2 at) {
            presses.push_back(at);
            tap(at);
        };
    }
    // Frames of real time with the bot looking before each.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            bot.beforeFrame();
            step();
        }
    }
    void defeatBySide() {
        SceneObject& cause = world.createObject("Platform_Cause");
        cause.setPosition({1.2f, 0.6f});
        defeat().ConfigureDefeatGUI(&cause, "Right");
    }

    Autoplay bot{world};
    std::vector<Vec2> presses;
};

// Wherever the button lies and whatever it is called, the press lands on it
// after a moment's reaction, and play begins.
TEST_F(AutoplayTest, PressesThePlayButtonAtItsPlaceOnTheScreen) {
    load();
    SceneObject& button = defeat().resumeBtn->sceneObject();
    button.setName("BigGreenThing");
    ui::RectTransform::of(button).anchoredPosition = {250.0f, 500.0f};
    run(0.25);
    EXPECT_TRUE(presses.empty()) << "no press before the reaction time";
    EXPECT_EQ(world.clock().timeScale, 0.0f);
    run(0.2);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], elementCentre(button));
    EXPECT_NE(presses[0], elementCentre(defeat().adBtn->sceneObject()));
    EXPECT_EQ(bot.playPresses(), 1);
    EXPECT_EQ(world.clock().timeScale, 1.0f);
    EXPECT_FALSE(button.parent()->activeSelf()) << "the start panel went";
    EXPECT_EQ(played("click"), 1);
}

// A button that something lies in front of is out of reach, as it is for
// a finger.
TEST_F(AutoplayTest, DoesNotPressAButtonThatIsCovered) {
    load();
    SceneObject& cover =
        ui::RectTransform::create(world, "Cover", world.findWithTag("UiManager")).sceneObject();
    ui::RectTransform::of(cover).stretch();
    cover.addComponent<ui::Image>();
    run(1.0);
    EXPECT_TRUE(presses.empty());
    world.destroy(cover);
    run(0.5);
    EXPECT_EQ(bot.playPresses(), 1);
}

TEST_F(AutoplayTest, TakesTheVideoWhenOneIsReadyAndIsRevived) {
    ads.ready["rewardedVideo"] = true;
    play();
    defeatBySide();
    run(1.0);
    ASSERT_EQ(bot.videoPresses(), 1);
    EXPECT_EQ(presses.back(), elementCentre(*offerScreen().findChild("WatchBtn")));
    EXPECT_EQ(ads.shown, std::vector<std::string>{"rewardedVideo"});
    ads.finish("rewardedVideo", ShowResult::Finished);
    run(3.5);
    EXPECT_FALSE(defeat().IsDead());
    EXPECT_EQ(world.clock().timeScale, 1.0f);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(played("click"), 2) << "play, and the revival; never the close button";
}

TEST_F(AutoplayTest, LetsTheOfferRunOutWhenNoVideoIsReady) {
    ads.ready["rewardedVideo"] = false;
    play();
    record().currentStars = AdDefeatManager::kContinueStars - 1;
    defeatBySide();
    run(4.0);
    EXPECT_EQ(bot.videoPresses(), 0);
    EXPECT_EQ(loads, 1);
    run(0.6);
    EXPECT_TRUE(defeat().defeatScreen->activeSelf()) << "the offer ran out: the result";
    EXPECT_EQ(loads, 1);
    run(0.5);
    EXPECT_EQ(loads, 2) << "the bot played again";
    EXPECT_TRUE(ads.shown.empty());
}

// Without a video, the continue for stars: one press, the revival, and the
// run goes on (no new run counted).
TEST_F(AutoplayTest, TakesTheContinueForStarsWhenNoVideoIsReady) {
    ads.ready["rewardedVideo"] = false;
    play();
    record().currentStars = AdDefeatManager::kContinueStars;
    defeatBySide();
    run(1.0);
    ASSERT_EQ(bot.starsPresses(), 1);
    EXPECT_EQ(presses.back(), elementCentre(offer().starsBtn->sceneObject()));
    EXPECT_EQ(bot.videoPresses(), 0);
    EXPECT_EQ(record().currentStars, 0);
    run(3.5);
    EXPECT_FALSE(defeat().IsDead());
    EXPECT_EQ(world.clock().timeScale, 1.0f);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(ads.shown.empty());
}

}  // namespace
}  // namespace dj::testing
