#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/RunTally.h"
#include "support/GameSceneFixture.h"

namespace dj::testing {
namespace {

class BonusStarTest : public GameSceneFixture {
  protected:
    BonusStarTest() { play(); }
    std::string starLabel() { return hud().totalStarsTxt->text; }
    int starsPlayed() const {
        int n = 0;
        for (const auto& e : audio.events()) n += e.action == "play" && e.clip == "star_earned";
        return n;
    }
};

TEST_F(BonusStarTest, OneStarAtEachFurtherTenSavedAtOnce) {
    ASSERT_EQ(record().currentStars, 40);
    ASSERT_EQ(starLabel(), "40");
    struct Case {
        float score;
        int stars;  // after the call
    };
    for (const Case& c :
         {Case{9, 40}, Case{10, 41}, Case{11, 41}, Case{19, 41}, Case{20, 42}, Case{29, 42}}) {
        hud().SetCurrentScore(c.score);
        EXPECT_EQ(hud().currentScoreText->text, std::to_string(static_cast<int>(c.score)));
        EXPECT_EQ(starLabel(), std::to_string(c.stars)) << "score " << c.score;
        EXPECT_EQ(record().currentStars, c.stars) << "score " << c.score;
        EXPECT_EQ(saved().currentStars, c.stars) << "score " << c.score;
    }
    EXPECT_EQ(starsPlayed(), 2);
}

TEST_F(BonusStarTest, AJumpPastSeveralTensCatchesUpOneStarPerCall) {
    hud().SetCurrentScore(9);
    hud().SetCurrentScore(23);
    EXPECT_EQ(record().currentStars, 41);
    hud().SetCurrentScore(24);  // the star of 20, one call late
    EXPECT_EQ(record().currentStars, 42);
    hud().SetCurrentScore(25);
    EXPECT_EQ(record().currentStars, 42);
    EXPECT_EQ(starLabel(), "42");
}

TEST_F(BonusStarTest, TheEffectRisesOverThePlayerTakesNoContactsAndGoesWithItsAnimation) {
    const Vec2 player = world.findWithTag("Player")->position();
    hud().SetCurrentScore(10);
    const auto effects = clones("BonusStar");
    ASSERT_EQ(effects.size(), 1u);
    SceneObject& star = *effects.front();
    EXPECT_FLOAT_EQ(star.position().x, player.x);
    EXPECT_FLOAT_EQ(star.position().y, player.y + 2.0f);
    EXPECT_FALSE(star.getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(starsPlayed(), 1);

    const float length = star.getComponent<Animator>()->currentStateLength();
    ASSERT_GT(length, 0.5f);
    const Ref<SceneObject> effect(star);
    step(static_cast<int>(std::floor(length * 60.0f)) - 1);
    EXPECT_TRUE(effect);
    step(3);
    EXPECT_FALSE(effect);
}

// A total at the top of the 32-bit range stays there: no wrap to a negative
// total in the label, the record or the file.
TEST_F(BonusStarTest, BonusStarsStopAtTheLargestTotal) {
    record().currentStars = 2147483646;
    hud().totalStarsTxt->text = "2147483646";
    hud().SetCurrentScore(10);
    hud().SetCurrentScore(20);
    hud().SetCurrentScore(30);
    EXPECT_EQ(starLabel(), "2147483647");
    EXPECT_EQ(record().currentStars, 2147483647);
    EXPECT_EQ(saved().currentStars, 2147483647);
    hud().SetCurrentScore(3.0e10f);  // a score past the range shows the largest one
    EXPECT_EQ(hud().currentScoreText->text, "2147483647");
}

// The real run: the bot lands on platforms, the display follows the score
// and the bonus stars (with the star pick-ups collected on the way) reach the
// record and its file.
TEST_F(BonusStarTest, APlayedRunShowsItsScoreAndSavesItsBonusStars) {
    SceneObject& counts = world.createObject("Counts");
    const RunTally& tally = counts.addComponent<RunTally>();
    world.keepAcrossLoads(counts);
    Autoplay bot(world);
    for (int frame = 0; frame < 1800; ++frame) {
        bot.beforeFrame();
        step();
    }
    const long score = std::lrint(controller().topScore);
    ASSERT_GE(score, 20);
    EXPECT_EQ(hud().currentScoreText->text, std::to_string(score));
    const int earned = hud().bounsStarsGrade - 1;
    EXPECT_GE(earned, 2);
    EXPECT_LE(earned, score / 10);
    const int stars = 40 + earned + tally.starsPicked;
    EXPECT_EQ(record().currentStars, stars);
    EXPECT_EQ(saved().currentStars, stars);
    EXPECT_EQ(starLabel(), std::to_string(stars));
}

// Landings and bonus stars are debug lines: a played run leaves the log as it
// was unless it is verbose.
TEST_F(BonusStarTest, APlayedRunWritesItsLandingsAndStarsOnlyToAVerboseLog) {
    for (const bool verbose : {false, true}) {
        world.log().clear();
        world.log().verbose = verbose;
        Autoplay bot(world);
        for (int frame = 0; frame < 1200; ++frame) {
            bot.beforeFrame();
            step();
        }
        ASSERT_GE(hud().bounsStarsGrade, 2) << "the run gave no bonus star";
        EXPECT_EQ(world.log().count(LogLevel::Info), 0) << world.log().lines().front().text;
        EXPECT_EQ(world.log().contains("Landing on Platform_", LogLevel::Debug), verbose);
        EXPECT_EQ(world.log().contains("Bonus star at", LogLevel::Debug), verbose);
        world.reloadScene(0);
        step();
        play();
    }
}

}  // namespace
}  // namespace dj::testing
