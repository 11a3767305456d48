#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/world/PlatformMovement.h"
#include "support/GameSceneFixture.h"

namespace dj::testing {
namespace {

using ScoreWidthTest = GameSceneFixture;

// The score display widens by 1.2 at each digit threshold it reaches from the
// grade just below it, text and panel alike; skipping a range stops it for good.
TEST_F(ScoreWidthTest, TheScoreWidensOncePerThresholdReachedInTurn) {
    struct Case {
        const char* what;
        std::vector<float> scores;
        int grade;
        float factor;
    };
    const Case cases[] = {
        {"below 100", {10, 50, 99}, 0, 1.0f},
        {"99 to 100", {99, 100}, 1, 1.2f},
        {"up to 999 no more", {100, 250, 999}, 1, 1.2f},
        {"1000 again", {99, 100, 500, 1000}, 2, 1.2f * 1.2f},
        {"1000 at grade 0", {99, 1000}, 0, 1.0f},
        {"and never after", {99, 1000, 1500, 10000, 100000}, 0, 1.0f},
        {"all four", {100, 1000, 10000, 100000, 999999}, 4, 1.2f * 1.2f * 1.2f * 1.2f},
        {"past the last range", {100, 1000, 10000, 100000, 1000000}, 4, 1.2f * 1.2f * 1.2f * 1.2f},
    };
    for (const Case& c : cases) {
        world.loadSceneNow("GameScene");
        step();
        UiManager& h = hud();
        const float text = width(h.scoreCurrentTextRectTrans), panel = width(h.scoreBckgCurrentTextRectTrans);
        ASSERT_GT(panel, text) << "the panel frames the text";
        for (float s : c.scores) h.SetCurrentScore(s);
        EXPECT_EQ(h.currentScoreGrade, c.grade) << c.what;
        EXPECT_FLOAT_EQ(width(h.scoreCurrentTextRectTrans), text * c.factor) << c.what;
        EXPECT_FLOAT_EQ(width(h.scoreBckgCurrentTextRectTrans), panel * c.factor) << c.what;
    }
}

// The best-score line is widened once at start for the digits of the saved
// best score, from the scene's widths.
TEST_F(ScoreWidthTest, TheBestScoreLineFitsTheSavedBest) {
    step();
    const float text = width(hud().scoreTopTextRectTrans), back = width(hud().scoreBckgTopTextRectTrans);
    struct Case {
        int best;
        float factor;
    };
    for (const Case& c :
         {Case{55, 1.0f}, Case{99, 1.0f}, Case{100, 1.2f}, Case{999, 1.2f}, Case{1000, 1.4f},
          Case{9999, 1.4f}, Case{10000, 1.6f}, Case{100000, 1.8f}, Case{999999, 1.8f}, Case{1000000, 1.0f}}) {
        record().topScore = c.best;
        world.loadSceneNow("GameScene");
        step();
        EXPECT_FLOAT_EQ(width(hud().scoreTopTextRectTrans), text * c.factor) << c.best;
        EXPECT_FLOAT_EQ(width(hud().scoreBckgTopTextRectTrans), back * c.factor) << c.best;
        EXPECT_EQ(hud().topScoreText->text, "BEST: " + std::to_string(c.best));
    }
}

TEST_F(ScoreWidthTest, TheStartShowsAZeroScoreTheSavedBestAndTheStarTotal) {
    record().topScore = 128;
    record().currentStars = 57;
    step();
    EXPECT_EQ(hud().currentScoreText->text, "0");
    EXPECT_EQ(hud().topScoreText->text, "BEST: 128");
    EXPECT_EQ(hud().totalStarsTxt->text, "57");
    EXPECT_EQ(world.findWithTag("StarCounter")->getComponent<ui::Text>(), hud().totalStarsTxt.get());
}

TEST_F(ScoreWidthTest, TheBestScoreLineIsWrittenInThePlayersLanguage) {
    record().topScore = 128;
    TranslatorManager::ResetForTests();
    device.setLanguage("ru");
    world.loadSceneNow("GameScene");
    step();
    EXPECT_EQ(hud().topScoreText->text, "РЕКОРД: 128");
    click("PausePlay");
    step();  // the veil's label takes its text when first shown
    EXPECT_EQ(hud().pausePanel->child(0)->getComponent<ui::Text>()->text, "Пауза");
}

TEST(UiManagerAspect, IsNineBySixteenBeforeCreation) {
    UiManager unborn;
    EXPECT_FLOAT_EQ(unborn.AspectRatio(), 0.5625f);
}

// A narrower screen than 9:16 reaches the display, and through it the speed
// of the drifting platforms.
TEST_F(ScoreWidthTest, AspectRatioIsTheMainCamerasOnceCreated) {
    world.screen().setSize({432.0f, 960.0f});
    world.loadSceneNow("GameScene");
    EXPECT_EQ(hud().mainCam.get(), world.findWithTag("MainCamera")->getComponent<Camera>());
    EXPECT_FLOAT_EQ(hud().AspectRatio(), 0.45f);
    step(2);
    const auto* platform = world.findComponent<PlatformMovement>();
    ASSERT_TRUE(platform);
    EXPECT_GE(platform->currentSpeed(), 5.5f * 0.45f / 0.5625f);
    EXPECT_LE(platform->currentSpeed(), 7.5f * 0.45f / 0.5625f);
}

}  // namespace
}  // namespace dj::testing
