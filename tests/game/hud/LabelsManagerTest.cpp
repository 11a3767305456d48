// The score markers of the real "GameScene": placed from the record at the
// start of a run, retired by the landing logic as the score passes them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/TextMesh.h"
#include "game/core/EventManager.h"
#include "game/hud/LabelsManager.h"
#include "support/WorldSceneFixture.h"

namespace dj::testing {
namespace {

class LabelsManagerTest : public WorldSceneFixture {
  protected:
    // A run that starts with this best and last score in the record.
    void startWith(int best, int last) {
        record().topScore = best;
        record().lastScore = last;
        play();
    }
    LabelsManager& labels() { return *player().getComponent<LabelsManager>(); }
    SceneObject& message() { return *hud().sceneObject().findChild("ScoreMessage"); }
    std::string messageText() { return message().child(0)->getComponent<ui::Text>()->text; }
    static std::string caption(const SceneObject& marker) {
        return marker.getComponentInChildren<TextMesh>()->text;
    }
    // A landing of one point (never perfect: each a step away from the last).
    void landOnce() {
        SceneObject& p = world.createObject("Platform_Test");
        p.setPosition({(landings_++ % 2) ? 2.0f : -2.0f, 0.0f});
        EventManager::TriggerEvent("OnPlayerDetected", &p, "true");
    }

  private:
    int landings_ = 0;
};

TEST_F(LabelsManagerTest, MarkersStandAtTheScoresHeightsWhenTheScoresAreHighEnough) {
    struct Case {
        int best, last;
        bool bestMarker, lastMarker;
    };
    const Case cases[] = {{9, 0, false, false},  {10, 0, true, false}, {20, 15, true, true},
                          {20, 16, true, false}, {30, 4, true, false}, {30, 5, true, true},
                          {12, 12, true, false}};
    for (const Case& c : cases) {
        world.loadSceneNow("GameScene");
        startWith(c.best, c.last);
        SceneObject* best = labels().TopScorePrefabInstantiated();
        SceneObject* last = labels().LastScorePrefabInstantiated();
        ASSERT_EQ(best != nullptr, c.bestMarker) << c.best << "/" << c.last;
        ASSERT_EQ(last != nullptr, c.lastMarker) << c.best << "/" << c.last;
        if (best) {
            EXPECT_EQ(best->position(), Vec2(0.0f, static_cast<float>(c.best - 1) * 1.82f));
            EXPECT_EQ(caption(*best), "BEST: " + std::to_string(c.best));
            EXPECT_TRUE(best->getComponent<Animator>()->hasState("TopScore_destroy"));
        }
        if (last) {
            EXPECT_EQ(last->position(), Vec2(0.0f, static_cast<float>(c.last - 1) * 1.82f));
            EXPECT_EQ(caption(*last), "LAST: " + std::to_string(c.last));
        }
    }
    EXPECT_NEAR(LabelsManager::topScoreToPosition(9).y, 16.38f, 1e-4f);
    EXPECT_NEAR(LabelsManager::topScoreToPosition(14).y, 25.48f, 1e-4f);
}

// Passing the previous score retires its marker with a message and no
// fireworks; passing the best retires the best marker with ten fireworks
// around the player and a message of its own, which leaves the field after
// its time. A marker is retired once.
TEST_F(LabelsManagerTest, PassingTheScoresRetiresTheirMarkersOnceWithMessagesAndFireworks) {
    startWith(8 + 4, 7);  // best 12 (no combos: its marker stays up), last 7
    Ref<SceneObject> best(labels().TopScorePrefabInstantiated());
    Ref<SceneObject> last(labels().LastScorePrefabInstantiated());
    ASSERT_TRUE(best && last);
    EXPECT_FALSE(message().activeSelf());

    for (int i = 0; i < 7; ++i) landOnce();
    EXPECT_FALSE(message().activeSelf()) << "7 is not above the last score";
    landOnce();  // 8
    EXPECT_TRUE(message().activeSelf());
    EXPECT_EQ(messageText(), "Better than last time!");
    EXPECT_EQ(last->getComponent<Animator>()->currentState(), "TopScore_destroy");
    step(30);
    landOnce();  // 9: the last score's marker is already going
    EXPECT_TRUE(last);
    step(31);
    EXPECT_FALSE(last) << "gone a second after it was passed";
    EXPECT_TRUE(clones("Firework").empty());

    // The best score, well after the first message.
    step(90);
    for (int i = 0; i < 4; ++i) landOnce();  // 13
    EXPECT_EQ(messageText(), "New highscore!");
    const Vec2 at = player().position();
    int seen = 0;
    for (int frame = 0; frame <= 150; ++frame) {
        for (SceneObject* firework : clones("Firework")) {
            EXPECT_LE(std::abs(firework->position().x - at.x), 6.0f);
            EXPECT_GE(firework->position().y, at.y);
            EXPECT_LE(firework->position().y, at.y + 6.0f);
        }
        seen = std::max(seen, static_cast<int>(clones("Firework").size()));
        const int shown = static_cast<int>(LabelsManager::kMessageTime * 60.0f);
        if (frame == shown - 3) {
            EXPECT_TRUE(message().activeSelf());
        }
        if (frame == shown + 3) {
            EXPECT_FALSE(message().activeSelf()) << "the message leaves the field after its time";
        }
        step();
    }
    EXPECT_FALSE(best);
    EXPECT_GE(seen, 1);
    // Within 2.5 s all ten have gone off; each goes when its animation has played.
    int bursts = 0;
    for (const auto& e : audio.events()) bursts += e.action == "oneshot" && e.clip.starts_with("firework_");
    EXPECT_EQ(bursts, 10);
    step(90);
    EXPECT_TRUE(clones("Firework").empty());
    landOnce();
    EXPECT_FALSE(message().activeSelf()) << "a retired marker never comes back";
}

TEST_F(LabelsManagerTest, OnlyTheTwoScoreTypesStartARetirement) {
    startWith(20, 10);
    for (const char* type : {"", "TopScore", "lastscore", "topScore "}) labels().destroyScoreLabel(type);
    step();
    EXPECT_FALSE(message().activeSelf());
    EXPECT_TRUE(labels().TopScorePrefabInstantiated());
    EXPECT_TRUE(labels().LastScorePrefabInstantiated());
}

}  // namespace
}  // namespace dj::testing
