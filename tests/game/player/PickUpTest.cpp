// Star pick-ups and the jetpack of the real "GameScene", placed where the
// player stands.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "game/art/GameSounds.h"
#include "game/player/FallManager.h"
#include "game/player/Launch.h"
#include "game/player/PickUp.h"
#include "game/scene/PickUps.h"
#include "support/WorldSceneFixture.h"

namespace dj::testing {
namespace {

class PickUpTest : public WorldSceneFixture {
  protected:
    // The run under way, the player back on the start platform after the
    // first tap's jump.
    PickUpTest() {
        play();
        tap();
        step(60);
    }
    // A pick-up where the player is.
    SceneObject& at(const Template& blueprint, Vec2 offset = {}) {
        return world.instantiate(blueprint, player().position() + offset);
    }
    FallManager& fall() { return *world.findWithTag("FallManager")->getComponent<FallManager>(); }
    int played(const std::string& clip) const {
        int n = 0;
        for (const auto& e : audio.events())
            n += (e.action == "play" || e.action == "oneshot") && e.clip == clip;
        return n;
    }

    const PickUpTemplates pickUps = buildPickUps(GameSounds::make());
};

TEST_F(PickUpTest, AStarCountsOnceOnTheDisplayAndInTheSavedRecordAndGoesAfterItsAnimation) {
    const int before = record().currentStars;
    Ref<SceneObject> star(at(pickUps.star));
    step();
    EXPECT_EQ(hud().totalStarsTxt->text, std::to_string(before + 1));
    EXPECT_EQ(saved().currentStars, before + 1);
    EXPECT_EQ(played("star_picked"), 1);
    EXPECT_FALSE(star->child(0)->activeSelf());
    EXPECT_TRUE(star->child(1)->activeSelf());
    step(20);  // the player stays inside
    EXPECT_EQ(record().currentStars, before + 1);
    EXPECT_TRUE(star) << "the collection still plays";
    step(30);
    EXPECT_FALSE(star) << "gone once its half-second animation has played";
}

// Something else than the player (a platform) entering does nothing.
TEST_F(PickUpTest, OnlyThePlayerCollects) {
    const int before = record().currentStars;
    Ref<SceneObject> star(world.instantiate(pickUps.star, {3.0f, 40.0f}));
    SceneObject& other = world.createObject("Platform_Test");
    other.setPosition({3.0f, 40.0f});
    other.addComponent<BoxCollider>(Vec2{1.6f, 0.36f});
    step(5);
    EXPECT_TRUE(star);
    EXPECT_EQ(record().currentStars, before);
}

// Carried beside the player until the next press anywhere, also one on the
// pause control; the flight's two seconds are game time, so a pause holds
// them; a second press does not start another flight.
TEST_F(PickUpTest, TheJetpackIsCarriedUntilAPressAnywhereThenFliesForTwoSecondsOfGameTime) {
    Ref<SceneObject> pack(at(pickUps.jetPack));
    step();
    ASSERT_EQ(pack->parent(), &player());
    EXPECT_FALSE(pack->child(0)->activeSelf());
    EXPECT_TRUE(pack->child(1)->activeSelf());
    EXPECT_FALSE(pack->child(1)->child(0)->activeSelf());
    step(2);  // the run's physics steps place it: the player's sprite is not flipped
    EXPECT_EQ(pack->localPosition(), Vec2(-0.24f, 0.0f));
    EXPECT_EQ(pack->localScale().x, -1.0f);
    controller().PositionJetPack(true);
    EXPECT_EQ(pack->localPosition(), Vec2(0.24f, 0.0f));
    EXPECT_EQ(pack->localScale().x, 1.0f);
    step(120);
    EXPECT_FALSE(pack->getComponent<PickUp>()->powerUpActive()) << "it waits for a press without limit";

    click("PausePlay");
    ASSERT_EQ(world.clock().timeScale, 0.0f);
    const PickUp& flight = *pack->getComponent<PickUp>();
    EXPECT_TRUE(flight.powerUpActive());
    EXPECT_TRUE(fall().IsPowerUpActive());
    EXPECT_TRUE(pack->child(1)->child(0)->activeSelf());
    EXPECT_TRUE(pack->child(1)->child(1)->activeSelf());
    step(300);
    EXPECT_TRUE(pack) << "paused: the flight's time stands still";

    click("PausePlay");
    const float from = player().position().y;
    tap();
    step(60);
    EXPECT_EQ(played("jetpack"), 1) << "a second press starts no second flight";
    EXPECT_GT(player().position().y, from + 20.0f);
    step(62);
    EXPECT_FALSE(pack) << "gone two seconds of game time after the press";
}

// The flight and the throw it begins spare the player: the view empties of
// platforms on the way up without a defeat. Back down on a platform, the
// fall check runs and finds one.
TEST_F(PickUpTest, NoFallEndsTheRunWhileTheJetpackThrowsThePlayer) {
    auto& defeat = defeats();
    int defeats = 0;
    defeat.onDefeat = [&](SceneObject*, const std::string&) { ++defeats; };
    at(pickUps.jetPack);
    step(2);
    tap();
    auto& launch = *player().getComponent<Launch>();
    bool emptied = false;
    for (int frame = 0; frame < 600 && (frame < 10 || launch.launched()); ++frame) {
        step();
        emptied = emptied || fall().triggerCount == 0;
    }
    EXPECT_TRUE(emptied) << "the flight outran the platforms";
    EXPECT_FALSE(launch.launched()) << "it came back down onto a platform";
    EXPECT_EQ(defeats, 0);
    EXPECT_FALSE(fall().IsPowerUpActive());
    EXPECT_GT(fall().triggerCount, 0);
}

}  // namespace
}  // namespace dj::testing
