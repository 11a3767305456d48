// The session's count of runs, defeats by cause and revivals, on the small
// defeat scene: each restart really reloads it.
#include "app/RunSummary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DefeatSceneFixture.h"

namespace dj::testing {
namespace {

TEST(RunSummaryCause, ByTheCauseAndTheSideThatWasHit) {
    World w;
    SceneObject& enemy = w.createObject("Bird");
    enemy.setTag("Enemy");
    SceneObject& fall = w.createObject("FallManager");
    fall.setTag("FallManager");
    SceneObject& platform = w.createObject("Platform(Clone)");
    SceneObject& other = w.createObject("Rock");
    using C = RunSummary::Cause;
    struct Case {
        SceneObject* cause;
        const char* dir;
        C expected;
    };
    for (const Case& c :
         {Case{&enemy, "None", C::Enemy}, Case{&enemy, "Left", C::Enemy}, Case{&fall, "None", C::Fall},
          Case{&platform, "Left", C::Side}, Case{&platform, "Right", C::Side},
          Case{&platform, "LeftArea", C::Side}, Case{&platform, "None", C::Below},
          Case{&platform, "", C::Below}, Case{&other, "None", C::Other}, Case{nullptr, "Right", C::Side}})
        EXPECT_EQ(RunSummary::causeOf(c.cause, c.dir), c.expected)
            << (c.cause ? c.cause->name() : "none") << " " << c.dir;
}

class RunSummaryTest : public DefeatSceneFixture {
  protected:
    void frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            step();
            summary.afterFrame(world);
        }
    }
    SceneObject& platform(const char* name) {
        SceneObject& o = world.createObject(name);
        o.setPosition({1.2f, 0.6f});
        return o;
    }
    RunSummary summary;
};

// One run with a revival and a second defeat, a run that ends at its first,
// and one left for a new run: three runs, three defeats by their causes, one
// revival, one offer a run, one restart.
TEST_F(RunSummaryTest, CountsRunsDefeatsAndRevivalsAcrossReloads) {
    std::vector<std::string> defeatsSeen;
    load();
    defeat().onDefeat = [&](SceneObject* cause, const std::string&) { defeatsSeen.push_back(cause->name()); };
    summary.attach(world);
    int ended = 0;
    summary.onRunEnded = [&] { ++ended; };
    press(*defeat().resumeBtn);
    hud().currentScoreText->text = "17";
    defeat().ConfigureDefeatGUI(&fallArea(), "None");
    frames(0.6);
    EXPECT_EQ(summary.offers(), 1);
    ads.ready["rewardedVideo"] = true;
    offer().AdBtnClicked();
    ads.finish("rewardedVideo", ShowResult::Finished);
    frames(3.2);
    EXPECT_EQ(summary.revivals(), 1);
    defeat().ConfigureDefeatGUI(&platform("Platform_A"), "Left");
    defeat().ConfigureDefeatGUI(&platform("Platform_B"), "None");  // while dead: ignored
    frames(0.6);
    EXPECT_EQ(summary.runs(), 0) << "the result waits for the player";
    press(*defeat().playAgainBtn);
    frames(0.1);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(summary.runs(), 1);
    EXPECT_EQ(summary.scores(), std::vector<int>{17});
    EXPECT_EQ(defeatsSeen, (std::vector<std::string>{"FallManager", "Platform_A"}))
        << "a listener the scene had is still told";

    // The next run, under way at once: its defeat manager tells the summary too.
    hud().currentScoreText->text = "4";
    defeat().ConfigureDefeatGUI(&platform("Platform_C"), "None");
    frames(0.6);
    press(*offer().adClose);
    press(*defeat().playAgainBtn);
    frames(0.1);
    EXPECT_EQ(summary.runs(), 2);
    EXPECT_EQ(summary.scores(), (std::vector<int>{17, 4}));
    EXPECT_EQ(summary.defeats(), 3);
    using C = RunSummary::Cause;
    EXPECT_EQ(summary.defeats(C::Fall), 1);
    EXPECT_EQ(summary.defeats(C::Side), 1);
    EXPECT_EQ(summary.defeats(C::Below), 1);
    EXPECT_EQ(summary.defeats(C::Enemy), 0);
    EXPECT_EQ(summary.revivals(), 1);
    EXPECT_EQ(summary.offers(), 2);
    EXPECT_EQ(summary.restarts(), 0);

    // A run left alive, for a new one: a restart, not a defeat.
    defeat().buyPlayBtn->sceneObject().child(0)->setActive(true);
    defeat().buyPlayBtn->onClick.invoke();  // its carousel, over the run
    frames(0.1);
    EXPECT_EQ(summary.runs(), 3);
    EXPECT_EQ(summary.restarts(), 1);
    EXPECT_EQ(summary.defeats(), 3);

    const std::string json = summary.json(world);
    for (const char* field :
         {"\"runs\":3", "\"defeats\":3", "\"defeatsBy\":{\"fall\":1,\"side\":1,\"below\":1,\"enemy\":0}",
          "\"revivals\":1", "\"restarts\":1", "\"topScore\":17", "\"lastScore\":0", "\"scores\":[17,4,0]",
          "\"starsGained\":5"})
        EXPECT_NE(json.find(field), std::string::npos) << field << " in " << json;
}

}  // namespace
}  // namespace dj::testing
