/*
 * Plays the rating prompt in the real game scene, driven by two numbers in the player's record:
 * characters unlocked and times put off. The prompt opens when the first is exactly twice the
 * second plus two. Putting it off adds one to the count and submitting a rating sets it to 5, at
 * which the prompt removes itself at the next start. The record outlives a reload and so carries
 * the state from run to run, while review requests wait until a test answers them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/services/RateMe.h"
#include "support/GameSceneFixture.h"
#include "support/ScriptedAds.h"
#include "support/ScriptedReview.h"

namespace dj::testing {
namespace {

// The real "GameScene" with a player who has unlocked `unlocked` characters
// and put the prompt off `count` times, started.
class RateMeTest : public GameSceneFixture {
  protected:
    RateMeTest() {
        world.setAds(&ads);
        world.setReview(&review);
    }

    // The record has to be filled before the first step, because the prompt decides at its start
    // whether to open.
    void startWith(int unlocked, int count) {
        auto& characters = record().unlockedCharacters;
        characters.clear();
        for (int i = 1; i <= unlocked; ++i) characters.push_back("Character_" + std::to_string(i));
        record().rateMeCount = count;
        step(2);
    }
    // The next run: the scene loads again, with the record as it is.
    void nextRun() {
        world.reloadScene(0);
        step(2);
    }

    // Looked up anew at each call, since a reload replaces the scene's objects. Null means that
    // the prompt has removed itself.
    SceneObject* prompt() { return world.find("RateMe"); }
    // The panel is the prompt's first child, and the prompt itself stays in the scene while
    // closed. False therefore covers both closed and removed; tests that need to tell them apart
    // check prompt().
    bool open() { return prompt() && prompt()->child(0)->activeSelf(); }
    ui::Button& submit() { return *object("SubmitButton").getComponent<ui::Button>(); }
    // Which of the five stars are lit and which faces show, as "10000".
    std::string lit() {
        std::string s;
        for (int r = 1; r <= 5; ++r)
            s += object("Star_" + std::to_string(r)).child(0)->activeSelf() ? '1' : '0';
        return s;
    }
    std::string faces() {
        std::string s;
        for (SceneObject* face : prompt()->getComponent<RateMe>()->rateSmiles->children()) {
            // The string's length doubles as the index: while it is empty the child must be
            // Face_1. This ties each digit to its face, whatever order the children might get.
            EXPECT_EQ(face->name(), "Face_" + std::to_string(s.size() + 1));
            s += face->activeSelf() ? '1' : '0';
        }
        return s;
    }

    ScriptedAds ads;
    ScriptedReview review;
};

struct Threshold {
    int unlocked;
    int count;
    bool opens;
};

class RateMeThresholds : public RateMeTest, public ::testing::WithParamInterface<Threshold> {};

TEST_P(RateMeThresholds, OpensOnlyAtTwiceTheCountPlusTwoUnlockedCharacters) {
    const Threshold t = GetParam();
    startWith(t.unlocked, t.count);
    // Below a count of 5 the prompt stays in the scene even when it does not open.
    ASSERT_NE(prompt(), nullptr);
    EXPECT_EQ(open(), t.opens);
    EXPECT_EQ(controller().IsRateMeActive(), t.opens);
    EXPECT_EQ(ads.bannerHides, t.opens ? 1 : 0) << "the banner is hidden while it is open";
}

// The match is exact, not a minimum: with a count of 1 it opens at 2 x 1 + 2 = 4 characters, but
// neither at 3 nor at 5.
INSTANTIATE_TEST_SUITE_P(Counts, RateMeThresholds,
                         ::testing::Values(Threshold{1, 0, false}, Threshold{2, 0, true},
                                           Threshold{3, 0, false}, Threshold{4, 0, false},
                                           Threshold{2, 1, false}, Threshold{3, 1, false},
                                           Threshold{4, 1, true}, Threshold{5, 1, false},
                                           Threshold{8, 3, true}, Threshold{10, 4, true},
                                           Threshold{11, 4, false}),
                         [](const auto& param) {
                             // The test framework needs unique names without spaces or signs; {4,
                             // 1} becomes "4Unlocked1PutOff".
                             return std::to_string(param.param.unlocked) + "Unlocked" +
                                    std::to_string(param.param.count) + "PutOff";
                         });

TEST_F(RateMeTest, FinishedPromptsRemoveThemselvesAtEveryStart) {
    // 12 is 2 x 5 + 2, so the formula alone would open the prompt; the finished count takes
    // precedence.
    startWith(12, 5);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_FALSE(controller().IsRateMeActive());
    nextRun();
    EXPECT_EQ(prompt(), nullptr);
}

TEST_F(RateMeTest, ANewGameIsNotAskedThenTheSecondCharacterAsksAtEveryRunUntilAnswered) {
    startWith(1, 0);
    EXPECT_FALSE(open());
    record().unlockedCharacters.push_back("Character_7");
    // Opening alone leaves the count at 0, so the same 2 characters match again at each run.
    for (int run = 0; run < 3; ++run) {
        nextRun();
        EXPECT_TRUE(open()) << run;
    }
    click("LaterButton");
    EXPECT_FALSE(open());
    EXPECT_EQ(saved().rateMeCount, 1);
    nextRun();
    EXPECT_FALSE(open()) << "now it waits for 4 characters";
    // From 3 to 5 characters between two runs: 4 never comes, so it never asks again.
    record().unlockedCharacters.push_back("Character_3");
    nextRun();
    record().unlockedCharacters.push_back("Character_4");
    record().unlockedCharacters.push_back("Character_5");
    nextRun();
    EXPECT_FALSE(open());
}

TEST_F(RateMeTest, WhileOpenTheFirstTapDoesNotStartTheRunAndSubmitWaitsForAStar) {
    startWith(2, 0);
    ASSERT_TRUE(open());
    EXPECT_FALSE(submit().interactable);
    click("SubmitButton");
    EXPECT_TRUE(open()) << "an unusable button does nothing";
    tap({270.0f, 900.0f});  // on the dimmed game below the card
    step();
    EXPECT_FALSE(controller().isStarted);
    click("Star_2");
    EXPECT_TRUE(submit().interactable);
    EXPECT_FALSE(controller().isStarted);
}

TEST_F(RateMeTest, PickingStarThreeThenOneLeavesOnlyStarOneAndFaceOneAndSubmitsOne) {
    startWith(2, 0);
    EXPECT_EQ(lit(), "00000");
    EXPECT_EQ(faces(), "00000");
    click("Star_3");
    EXPECT_EQ(lit(), "11100");
    EXPECT_EQ(faces(), "11100");
    // A lower choice must also put out what the higher one lit, so 11100 becomes 10000.
    click("Star_1");
    EXPECT_EQ(lit(), "10000");
    EXPECT_EQ(faces(), "10000");
    auto& rateMe = *prompt()->getComponent<RateMe>();
    // The index counts from 1, like the star names.
    EXPECT_EQ(rateMe.currSelectedIndex, 1);
    click("SubmitButton");
    EXPECT_FALSE(open());
    EXPECT_EQ(saved().rateMeCount, 5);
    EXPECT_TRUE(review.requests.empty()) << "a low rating asks the store for nothing";
    EXPECT_TRUE(device.openedUrls().empty());
    nextRun();
    EXPECT_EQ(prompt(), nullptr) << "rated: never again";
}

TEST_F(RateMeTest, LowRatingsCloseWithoutAReviewAndHighOnesRequestOne) {
    startWith(2, 0);
    for (int rating = 1; rating <= 5; ++rating) {
        review.requests.clear();
        ASSERT_TRUE(open()) << rating;
        click("Star_" + std::to_string(rating));
        click("SubmitButton");
        EXPECT_FALSE(open());
        EXPECT_EQ(record().rateMeCount, 5);
        EXPECT_EQ(review.requests.size(), rating > 3 ? 1u : 0u) << rating;
        // Submitting has left the count at 5. Unless it goes back to 0 before the reload, the
        // prompt would remove itself and the next rating would find nothing to click.
        record().rateMeCount = 0;
        nextRun();
    }
}

// The request completes after the panel has closed, here after the next run
// has begun: its answer still launches the review, or opens the store page.
TEST_F(RateMeTest, AReviewRequestThatFailsOpensTheStorePageAndOneThatSucceedsLaunches) {
    startWith(2, 0);
    click("Star_5");
    click("SubmitButton");
    ASSERT_EQ(review.requests.size(), 1u);
    EXPECT_FALSE(open()) << "closed at once, without waiting for the store";
    nextRun();
    // The prompt that made this request went away with the old scene, so the answer must be
    // handled without it.
    review.fail(ReviewService::kStoreNotFound);
    EXPECT_EQ(device.openedUrls(), std::vector<std::string>{RateMe::storeURL});
    EXPECT_TRUE(review.launched.empty());

    record().rateMeCount = 0;
    nextRun();
    click("Star_4");
    click("SubmitButton");
    review.succeed("ticket-7");
    EXPECT_EQ(review.launched, std::vector<std::string>{"ticket-7"});
    // The one address is still that of the failed request above.
    EXPECT_EQ(device.openedUrls().size(), 1u) << "no store page this time";
    EXPECT_TRUE(RateMe::storeURL.starts_with("https://") || RateMe::storeURL.starts_with("market://"));
}

TEST_F(RateMeTest, APutOffAtCountFourFinishesThePrompt) {
    startWith(10, 4);
    ASSERT_TRUE(open());
    click("LaterButton");
    EXPECT_EQ(saved().rateMeCount, 5);
    // Two more make 12, which would match a count of 5 by the formula, so it is the finished count
    // that keeps the prompt away.
    record().unlockedCharacters.push_back("Character_11");
    record().unlockedCharacters.push_back("Character_12");
    nextRun();
    EXPECT_EQ(prompt(), nullptr);
}

TEST_F(RateMeTest, ClosingThePromptShowsTheBannerAgainAtOnceWhenItIsReady) {
    startWith(2, 0);
    // Marked ready only after the start, so that the banner shown comes from closing the prompt.
    ads.ready["banner"] = true;
    click("LaterButton");
    // The display's own request at the start tests again only 0.5 s later.
    EXPECT_EQ(ads.bannersShown, std::vector<std::string>{"banner"});
}

}  // namespace
}  // namespace dj::testing
