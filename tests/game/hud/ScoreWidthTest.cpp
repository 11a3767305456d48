#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/UiDraw.h"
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

// During a run the best line holds the saved best until the score passes
// it, then follows the score: the run is the new best.
TEST_F(ScoreWidthTest, TheBestLineFollowsTheScoreOnceItPassesTheBest) {
    record().topScore = 12;
    play();
    struct Case {
        float score;
        const char* line;
    };
    for (const Case& c : {Case{1, "BEST: 12"}, Case{11, "BEST: 12"}, Case{12, "BEST: 12"},
                          Case{12.5f, "BEST: 12"},  // shown as 12: halves go to the even neighbour
                          Case{13, "BEST: 13"}, Case{14, "BEST: 14"}, Case{30, "BEST: 30"}}) {
        hud().SetCurrentScore(c.score);
        EXPECT_EQ(hud().topScoreText->text, c.line) << c.score;
        EXPECT_EQ(record().topScore, 12) << "the record takes the best when the run ends";
    }
}

TEST_F(ScoreWidthTest, TheBestScoreLineIsWrittenInThePlayersLanguage) {
    record().topScore = 128;
    device.setLanguage("ru");
    session.translations = {};  // read again in the new language
    world.loadSceneNow("GameScene");
    play();
    EXPECT_EQ(hud().topScoreText->text, "РЕКОРД: 128");
    click("PausePlay");
    step();  // the veil's label takes its text when first shown
    EXPECT_EQ(hud().pausePanel->child(0)->getComponent<ui::Text>()->text, "Пауза");
}

// What the display draws on a screen: its panels, and its texts measured wider
// than any of the game's fonts.
bool overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool inside(const PixelRect& inner, const PixelRect& outer) {
    constexpr float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.w <= outer.x + outer.w + e &&
           inner.y + inner.h <= outer.y + outer.h + e;
}

// The display holds every score a run can reach, every saved best score and
// every star total, on every screen shape from 0.45 to 0.75: the score panel
// widens by its rule between the star counter and the sound button, no panel
// leaves the screen or covers another, and every text fits its element.
TEST_F(ScoreWidthTest, TheDisplayHoldsEveryScoreOnEveryScreenShape) {
    const float aspects[] = {0.45f, 0.5f, 0.5625f, 0.6f, 2.0f / 3.0f, 0.75f};
    const long scores[] = {0,     9,      99,     100,     999,     1000,     9999,      10000,
                           99999, 100000, 999999, 1000000, 9999999, 99999999, 999999999, 2147483647};
    const int bests[] = {0, 99, 100, 999, 1000, 9999, 10000, 99999, 100000, 999999, 1000000, 2147483647};

    auto check = [&](Vec2 screen, const std::string& what) {
        WideTextRenderer target(static_cast<int>(screen.x), static_cast<int>(screen.y));
        target.beginFrame({});
        ui::drawUi(world, target);
        const PixelRect whole{0.0f, 0.0f, screen.x, screen.y};
        std::vector<std::pair<std::string, PixelRect>> panels;
        for (const char* name : {"Stars", "ScorePanel", "BestPanel", "SoundOnOff", "PausePlay"}) {
            const PixelRect r = ui::RectTransform::of(object(name)).screenRect();
            EXPECT_TRUE(inside(r, whole)) << name << " leaves the screen, " << what;
            for (const auto& [other, o] : panels)
                EXPECT_FALSE(overlaps(r, o)) << name << " on " << other << ", " << what;
            panels.emplace_back(name, r);
        }
        // Each text is the drawn one of its words nearest its element.
        const auto drawn = target.callsOf("text");
        for (const ui::Text* text :
             {hud().currentScoreText.get(), hud().topScoreText.get(), hud().totalStarsTxt.get()}) {
            const PixelRect element = ui::RectTransform::of(text->sceneObject()).screenRect();
            const auto distance = [&](const RecordingRenderer::Call& c) {
                return (c.rect.center() - element.center()).length();
            };
            const RecordingRenderer::Call* nearest = nullptr;
            for (const auto& c : drawn)
                if (c.name == text->text && (!nearest || distance(c) < distance(*nearest))) nearest = &c;
            ASSERT_TRUE(nearest) << text->text << ", " << what;
            EXPECT_TRUE(inside(nearest->rect, element)) << "\"" << text->text << "\" is cut, " << what;
        }
    };

    for (const float aspect : aspects) {
        for (const int best : bests) {
            record().topScore = best;
            record().currentStars = best;
            const Vec2 screen = loadOnScreen(aspect);
            play();
            check(screen, "best " + std::to_string(best) + " at " + std::to_string(aspect));
        }
        record().topScore = 0;
        record().currentStars = 0;
        const Vec2 screen = loadOnScreen(aspect);
        play();
        for (const long score : scores) {
            hud().SetCurrentScore(static_cast<float>(score));
            check(screen, "score " + hud().currentScoreText->text + " at " + std::to_string(aspect));
        }
        EXPECT_EQ(hud().currentScoreGrade, 4);
    }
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
