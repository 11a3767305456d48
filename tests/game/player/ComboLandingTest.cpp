// The landing score of the real "GameScene": landings are announced on the
// bus exactly as a drifting platform announces them, from platforms placed
// where a case needs them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/RunSummary.h"
#include "engine/render/SceneRenderer.h"
#include "game/core/EventManager.h"
#include "game/core/Tuning.h"
#include "game/hud/LabelsManager.h"
#include "support/GameSceneFixture.h"

namespace dj::testing {
namespace {

class ComboLandingTest : public GameSceneFixture {
  protected:
    ComboLandingTest() { play(); }

    SceneObject& platformAt(float x, float y = 0.0f) {
        SceneObject& p = world.createObject("Platform_Test");
        p.setPosition({x, y});
        return p;
    }
    // One landing; returns the points it scored.
    int land(SceneObject& platform, const std::string& param = "true") {
        const float before = controller().topScore;
        EventManager::TriggerEvent("OnPlayerDetected", &platform, param);
        return static_cast<int>(controller().topScore - before);
    }
    int land(float x, float y = 0.0f) { return land(platformAt(x, y)); }

    std::vector<std::string> labels() const {
        std::vector<std::string> texts;
        for (SceneObject* o : clones("ComboLabel")) texts.push_back(o->getComponent<TextMesh>()->text);
        return texts;
    }
    int comboSounds() const {
        int n = 0;
        for (const auto& e : audio.events()) n += e.action == "oneshot" && e.clip.starts_with("combo_");
        return n;
    }
};

// The edge of a perfect landing, on either side and away from x = 0, in the
// single precision the platforms' positions are held in.
TEST_F(ComboLandingTest, ExactlyThePerfectReachIsPerfectAndJustBeyondIsNot) {
    struct Case {
        float from;
        float to;
        bool perfect;
    };
    const float reach = Controller::kPerfectReach;
    const Case cases[] = {
        {1.0f, 1.0f + reach, true},   {1.0f, std::nextafter(1.0f + reach, 9.0f), false},
        {1.0f, 1.0f - reach, true},   {1.0f, std::nextafter(1.0f - reach, -9.0f), false},
        {-2.2f, -2.2f + reach, true}, {-2.2f, std::nextafter(-2.2f - reach, -9.0f), false},
        {0.7f, 0.7f, true},
    };
    for (const Case& c : cases) {
        world.loadSceneNow("GameScene");
        step();
        land(c.from);
        EXPECT_EQ(land(c.to) == 2, c.perfect) << c.from << " to " << c.to;
    }
}

TEST_F(ComboLandingTest, OrdinaryPerfectPerfectOrdinaryPerfectScoresOneTwoThreeOneTwo) {
    RunSummary summary;
    summary.attach(world);
    step();
    std::vector<int> points;
    for (const float x : {1.0f, 1.2f, 0.95f, -1.5f, -1.25f}) points.push_back(land(x));
    EXPECT_EQ(points, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(controller().topScore, 9.0f);
    EXPECT_EQ(hud().currentScoreText->text, "9");
    // Each landing's labels replace the last one's: only the last combo's is left.
    EXPECT_EQ(labels(), (std::vector<std::string>{"+2"}));
    EXPECT_EQ(comboSounds(), 3);
    EXPECT_EQ(controller().counterPerfectJump, 2);

    // The run summary reports the run as the player saw it.
    const std::string json = summary.json(world);
    for (const char* field :
         {"\"landings\":5", "\"score\":9", "\"perfects\":3", "\"combo_best\":3", "\"stars\":40"})
        EXPECT_NE(json.find(field), std::string::npos) << field << " in " << json;
}

TEST_F(ComboLandingTest, AFirstLandingNearTheMiddleIsAComboWithAllItsEffects) {
    const Vec2 player = world.findWithTag("Player")->position();
    SceneObject& first = platformAt(0.25f, 2.0f);
    EXPECT_EQ(land(first), 2);

    const auto label = clones("ComboLabel");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0]->getComponent<TextMesh>()->text, "+2");
    EXPECT_EQ(label[0]->getComponent<TextMesh>()->sortingOrder, 11);
    // Beside the character (its drawing 0.625 either way of the platform's
    // middle), the label's half width (about 0.5) clear of it, at its height.
    EXPECT_GT(label[0]->position().x - 0.5f, 0.25f + 0.625f);
    EXPECT_NEAR(label[0]->position().y, 2.0f + 0.79f, 0.01f);
    const auto stars = clones("ComboStars");
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_FLOAT_EQ(stars[0]->position().x, player.x);
    EXPECT_FLOAT_EQ(stars[0]->position().y, player.y - 1.0f);
    const auto flashes = clones("ComboFlash");
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->position(), first.position());
    EXPECT_EQ(comboSounds(), 1);

    // Stars and flashes for a second, the label half a second longer.
    const Ref<SceneObject> keptLabel(label[0]), keptStars(stars[0]), keptFlash(flashes[0]);
    step(59);
    EXPECT_TRUE(keptStars && keptFlash && keptLabel);
    step(2);
    EXPECT_FALSE(keptStars || keptFlash);
    EXPECT_TRUE(keptLabel);
    step(30);
    EXPECT_FALSE(keptLabel);
}

// A combo label beside a platform as far to either side as the player can
// land stays whole in the view through its life, for combos of one to three
// digits, on every screen shape from 0.45 to 0.75.
TEST_F(ComboLandingTest, TheComboLabelStaysInTheViewOnEveryScreenShape) {
    const float reach = tuning::kPlatformBox.x * 0.5f + tuning::kPlayerBox.x * 0.5f;
    for (const float aspect : {0.45f, 0.5625f, 0.75f}) {
        const Vec2 screen = loadOnScreen(aspect);
        step();
        const float y = world.findWithTag("Player")->position().y - 0.5f;
        for (const float x : {-reach, reach}) {
            for (const int combo : {2, 10, 100}) {
                land(x, y);
                controller().counterPerfectJump = combo - 1;
                ASSERT_EQ(land(x, y), combo);
                // Each landing's label replaces the last one's: it is drawn
                // from its first frame until it has faded out.
                SceneRenderer renderer;
                for (int frame = 1; frame < 66; frame += 5) {
                    step(frame == 1 ? 1 : 5);
                    WideTextRenderer target(static_cast<int>(screen.x), static_cast<int>(screen.y));
                    target.beginFrame({});
                    renderer.draw(world, target);
                    int labels = 0;
                    for (const auto& text : target.callsOf("text")) {
                        if (!text.name.starts_with("+") || text.name == "+1") continue;
                        ++labels;
                        EXPECT_GE(text.rect.x, 0.0f) << text.name << " at " << aspect << ", frame " << frame;
                        EXPECT_LE(text.rect.x + text.rect.w, screen.x)
                            << text.name << " at " << aspect << ", frame " << frame;
                    }
                    EXPECT_GT(labels, 0) << aspect << ", frame " << frame;
                }
            }
        }
    }
}

// Every platform of the run that still stands flashes at a combo.
TEST_F(ComboLandingTest, AComboFlashesEveryPlatformLandedOnThatStillStands) {
    SceneObject& a = platformAt(2.0f, 1.0f);
    SceneObject& b = platformAt(-2.0f, 2.0f);
    land(a);
    land(b);
    world.destroy(a);
    step();
    SceneObject& c = platformAt(-1.9f, 3.0f);
    ASSERT_EQ(land(c), 2);
    std::vector<Vec2> flashed;
    for (SceneObject* f : clones("ComboFlash")) flashed.push_back(f->position());
    EXPECT_EQ(flashed, (std::vector<Vec2>{b.position(), c.position()}));
    EXPECT_EQ(controller().spawnedPlatformsList.size(), 2u);
}

TEST_F(ComboLandingTest, AGoneLastPlatformMakesTheNextLandingMeasureFromTheMiddle) {
    struct Case {
        float next;
        int points;
    };
    for (const Case& c : {Case{0.2f, 2}, Case{2.1f, 1}}) {
        world.loadSceneNow("GameScene");
        step();
        SceneObject& last = platformAt(2.0f);
        land(last);
        world.destroy(last);
        step();
        EXPECT_EQ(land(c.next), c.points) << "after 2.0, gone, to " << c.next;
    }
}

TEST_F(ComboLandingTest, OnlyTheParamTrueCounts) {
    land(1.0f);
    for (const char* param : {"True", "false", "", "true "}) {
        SceneObject& p = platformAt(1.1f);
        EXPECT_EQ(land(p, param), 0) << '"' << param << '"';
        EXPECT_NE(controller().lastJumpedPlatform.get(), &p);
    }
    EXPECT_EQ(controller().spawnedPlatformsList.size(), 1u);
    EXPECT_EQ(land(1.1f), 2) << "the ignored ones left the combo alone";
}

// Score markers stand one step higher per point: a combo of 3 is two points
// more than the one step climbed, so each marker comes down two steps.
TEST_F(ComboLandingTest, AComboOfThreeLowersTheScoreMarkersAndCentresThem) {
    SceneObject& best = world.createObject("TopScoreMarker");
    best.setPosition({0.6f, 20.0f});
    SceneObject& last = world.createObject("LastScoreMarker");
    last.setPosition({-0.4f, 12.0f});
    // The markers are the score labels' (LabelsManager on the player).
    ASSERT_TRUE(controller().labelsManager);
    controller().labelsManager->TopScorePrefabInstantiated(&best);
    controller().labelsManager->LastScorePrefabInstantiated(&last);
    land(0.1f);  // a combo of 2 lowers them one step
    EXPECT_EQ(best.position().x, 0.0f);
    EXPECT_FLOAT_EQ(best.position().y, 20.0f - 1.82f);
    land(0.2f);  // 3: two steps more
    EXPECT_FLOAT_EQ(best.position().y, 20.0f - 1.82f - 3.64f);
    EXPECT_FLOAT_EQ(last.position().y, 12.0f - 1.82f - 3.64f);
    EXPECT_EQ(last.position().x, 0.0f);
    land(2.0f);  // an ordinary landing leaves them
    EXPECT_FLOAT_EQ(best.position().y, 20.0f - 1.82f - 3.64f);
}

}  // namespace
}  // namespace dj::testing
