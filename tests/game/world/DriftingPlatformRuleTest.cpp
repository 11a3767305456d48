// Only a landing from above is a landing: a drifting platform met from below
// or from the side ends the run, scores nothing and does not stay over the
// player's head for good.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/world/PlatformMovement.h"
#include "support/DefeatSceneFixture.h"
#include "support/GameSceneFixture.h"

namespace dj::testing {
namespace {

class DriftingPlatformRuleTest : public DefeatSceneFixture {
  protected:
    DriftingPlatformRuleTest() { play(); }

    // A drifting platform whose top stands `top` above the ground.
    SceneObject& drifting(float x, float top) {
        SceneObject& o = world.createObject("Platform_Drift");
        o.setPosition({x, kGroundTop + top - tuning::kPlatformBox.y * 0.5f});
        o.addComponent<BoxCollider>(tuning::kPlatformBox);
        auto& animator = o.addComponent<Animator>();
        animator.addState({"Drift", 1.0f, true, ""});
        animator.addState({"Splash", 0.4f, false, ""});
        o.addComponent<AudioSource>();
        o.addComponent<PlatformMovement>();
        return o;
    }
    static PlatformMovement* movement(SceneObject& o) { return o.getComponent<PlatformMovement>(); }
    float score() { return controller().topScore; }
    SceneObject& figure() { return *player().child(player().childCount() - 1); }
    void revive() {
        ads.ready["rewardedVideo"] = true;
        offer().AdBtnClicked();
        ads.finish("rewardedVideo", ShowResult::Finished);
    }
};

TEST_F(DriftingPlatformRuleTest, AJumpIntoTheUndersideEndsTheRunAndTheRevivalStandsOnIt) {
    SceneObject& overhead = drifting(-0.4f, 1.82f);
    tap();
    step(30);
    ASSERT_TRUE(defeat().IsDead()) << "the head met the platform";
    EXPECT_EQ(score(), 0.0f);
    EXPECT_EQ(figure().localRotation(), 0.0f);  // a strike from below has no side
    ASSERT_TRUE(movement(overhead));
    EXPECT_TRUE(movement(overhead)->playerDetected());  // it waits where it struck
    const float x = overhead.position().x;
    step(10);
    EXPECT_EQ(overhead.position().x, x);
    EXPECT_TRUE(offerScreen().activeSelf());
    EXPECT_EQ(defeat().deathCauseGO.get(), &overhead);

    revive();
    wait(4.0);
    EXPECT_FALSE(defeat().IsDead());
    EXPECT_GT(score(), 0.0f) << "revived above it, the player lands on it";
    EXPECT_FALSE(movement(overhead));
    EXPECT_GT(player().position().y, overhead.position().y);
    EXPECT_TRUE(controller().isGrounded);
}

// At the height of the side areas, or lower on the legs where only the box
// meets it (its middle above the feet): a defeat from that side.
TEST_F(DriftingPlatformRuleTest, ASideHitEndsTheRunWithoutALanding) {
    for (const float top : {0.9f, 0.205f}) {
        for (const float from : {-3.0f, 3.0f}) {
            play();
            SceneObject& side = drifting(from, top);
            step(45);
            ASSERT_TRUE(defeat().IsDead()) << from << " " << top;
            EXPECT_EQ(figure().localRotation(), from < 0.0f ? -20.0f : 20.0f) << from << " " << top;
            EXPECT_TRUE(movement(side)->playerDetected());
            wait(0.6);
            EXPECT_TRUE(offerScreen().activeSelf());
            EXPECT_EQ(defeat().deathCauseGO.get(), &side);
            EXPECT_EQ(score(), 0.0f) << from << " " << top;
        }
    }
}

// Lower still, the platform slides in under the feet and lifts the player:
// that is a landing, once the feet stand on it, not at the first touch of its
// edge, and there it stops.
TEST_F(DriftingPlatformRuleTest, APlatformSlidingUnderTheFeetIsALanding) {
    SceneObject& under = drifting(-3.0f, 0.1f);
    step(45);
    EXPECT_FALSE(defeat().IsDead());
    EXPECT_GT(score(), 0.0f);
    EXPECT_FALSE(movement(under));
    const float footing = under.position().x + tuning::kPlatformBox.x * 0.5f + tuning::kPlayerBox.x * 0.5f;
    EXPECT_GE(footing, PlatformMovement::kFooting - 1e-4f);
    EXPECT_LT(footing, PlatformMovement::kFooting + 0.15f) << "it stops as soon as the feet stand on it";
}

TEST_F(DriftingPlatformRuleTest, TheFallingFigureOfADefeatLandsOnNothing) {
    defeat().ConfigureDefeatGUI(&fallArea(), "None");
    player().setPosition({0.0f, 3.0f});
    SceneObject& below = drifting(0.0f, 2.0f);
    step(20);
    EXPECT_EQ(score(), 0.0f);
    ASSERT_TRUE(movement(below));
    EXPECT_FALSE(movement(below)->playerDetected());
}

// Writes down the platforms landed on, and whether the player was dead then.
class LandingLog : public Component {
  public:
    struct Landing {
        Ref<SceneObject> platform;
        bool dead;
    };
    std::vector<Landing> landings;
    Ref<DefeatManager> defeat;
    void OnPlayerDetected(SceneObject* obj, const std::string&) {
        landings.push_back({obj, defeat && defeat->IsDead()});
    }

  protected:
    void start() override {
        EventManager::StartListening("OnPlayerDetected",
                                     EventListener::of<&LandingLog::OnPlayerDetected>(*this));
    }
};

using TapSweepTest = GameSceneFixture;

// The real scene: one tap each run, swept from 0.3 s to 6 s after play, as a
// new player tries, with two draws of the platforms' speeds. Every run either
// lands on the next platform from above, and stays on it, or ends with the
// continue offer, and no platform that struck the player is ever landed on.
// The scene holds no one-way platforms: a platform is met from every side.
TEST_F(TapSweepTest, EverySingleTapLandsFromAboveOrEndsTheRun) {
    int landed = 0, side = 0, below = 0, missed = 0;
    for (int i = 0; i < 230; ++i) {
        const double at = 0.3 + 0.05 * (i % 115);
        world.random().seed(static_cast<std::uint64_t>(i / 115 + 1));
        world.loadSceneNow("GameScene");
        DefeatManager& defeat = *world.findWithTag("UiManager")->getComponent<DefeatManager>();
        struct Defeat {
            Ref<SceneObject> cause;
            std::string dir;
            float causeY, playerY;
        };
        std::vector<Defeat> defeats;
        defeat.onDefeat = [&](SceneObject* cause, const std::string& dir) {
            defeats.push_back({cause, dir, cause->position().y, world.findWithTag("Player")->position().y});
        };
        auto& log = world.createObject("LandingLog").addComponent<LandingLog>();
        log.defeat = defeat;
        play();
        step(static_cast<int>(at * 60.0));
        tap();
        step(180);

        ASSERT_LE(defeats.size(), 1u) << at;
        for (const auto& l : log.landings) EXPECT_FALSE(l.dead) << at << "s: a landing of the falling figure";
        if (defeats.empty()) {
            (log.landings.empty() ? missed : landed) += 1;
            // A landing is for good: the player stands on what it landed on.
            if (!log.landings.empty()) {
                const SceneObject* platform = log.landings.back().platform.get();
                ASSERT_TRUE(platform) << at;
                const float top = platform->getComponent<BoxCollider>()->bounds().max.y;
                const float feet = world.findWithTag("Player")->position().y - tuning::kPlayerBox.y * 0.5f;
                EXPECT_NEAR(feet, top, 0.05f) << at << "s: landed on " << platform->name() << " at x "
                                              << platform->position().x << " and did not stay";
            }
            continue;
        }
        const Defeat& d = defeats.front();
        ASSERT_TRUE(d.cause && d.cause->nameStartsWith("Platform_")) << at << "s: " << d.dir;
        for (const auto& l : log.landings)
            EXPECT_NE(l.platform.get(), d.cause.get()) << at << "s: landed on its striker";
        EXPECT_TRUE(defeat.adDefeatScreen->activeSelf()) << at;
        if (d.dir == "None") {
            EXPECT_GT(d.causeY, d.playerY) << at << "s: a strike from below comes from above the player";
            ++below;
        } else {
            EXPECT_TRUE(d.dir == "Left" || d.dir == "Right") << at << "s: " << d.dir;
            ++side;
        }
    }
    std::printf("230 taps: %d landed, %d side hits, %d strikes from below, %d missed\n", landed, side, below,
                missed);
    RecordProperty("landed", landed);
    RecordProperty("side", side);
    RecordProperty("below", below);
    EXPECT_GT(landed, 0);
    EXPECT_GT(side, 0);
    EXPECT_GT(below, 0);
}

}  // namespace
}  // namespace dj::testing
