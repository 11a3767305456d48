// Enemies and swaying decorations: where their way-point walks lie, and what
// an enemy does to the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/player/DefeatManager.h"
#include "game/player/FallManager.h"
#include "game/scene/Enemies.h"
#include "game/world/ElementMoveManager.h"
#include "game/world/EnemyManager.h"
#include "support/PlayerFixture.h"

namespace dj::testing {
namespace {

class EnemyTest : public PlayerFixture {
  protected:
    EnemyTest() {
        SceneObject& canvas = world.createObject("Canvas");
        canvas.setTag("UiManager");
        defeat = &canvas.addComponent<DefeatManager>();
        defeat->onDefeat = [this](SceneObject* cause, const std::string& dir) {
            causes.push_back(cause);
            directions.push_back(dir);
        };
        SceneObject& area = world.createObject("FallArea");
        area.setTag("FallManager");
        fall = &area.addComponent<FallManager>();
    }

    DefeatManager* defeat = nullptr;
    FallManager* fall = nullptr;
    std::vector<SceneObject*> causes;
    std::vector<std::string> directions;
    const std::vector<Template> enemies = buildEnemies();
};

TEST_F(EnemyTest, AnEnemyCrossesFromOneSideRegionToTheOtherTenToTwentyAboveThePlayer) {
    player(0.0f);
    int leftFirst = 0;
    for (int i = 0; i < 300; ++i) {
        SceneObject& enemy =
            world.instantiate(enemies[static_cast<std::size_t>(i) % enemies.size()], {0.0f, -1e4f});
        EXPECT_EQ(enemy.tag(), "Enemy");
        const auto& w = enemy.getComponent<EnemyManager>()->waypoints();
        const float playerY = world.findWithTag("Player")->position().y;
        EXPECT_EQ(w[0].y, w[1].y);
        EXPECT_GE(w[0].y - playerY, 10.0f);
        EXPECT_LE(w[0].y - playerY, 20.0f);
        const Vec2 left = w[0].x < 0.0f ? w[0] : w[1];
        const Vec2 right = w[0].x < 0.0f ? w[1] : w[0];
        EXPECT_TRUE(left.x >= -9.0f && left.x <= -5.0f) << left.x;
        EXPECT_TRUE(right.x >= 5.0f && right.x <= 9.0f) << right.x;
        leftFirst += w[0].x < 0.0f;
        world.destroyNow(enemy);
    }
    EXPECT_GT(leftFirst, 110);
    EXPECT_LT(leftFirst, 190);
}

// It places itself on its first end at start and walks to and fro; a touch
// by the player ends the run with the enemy as the cause and no direction,
// unless a power-up is active, and only at a new entry.
TEST_F(EnemyTest, AnEnemyEndsTheRunAtATouchUnlessAPowerUpProtects) {
    Controller& c = player(0.0f);
    SceneObject& enemy = world.instantiate(enemies[1], {0.0f, -1e4f});
    step();
    defeat->ResumeGame();  // the defeat manager holds the game until play
    const auto& w = enemy.getComponent<EnemyManager>()->waypoints();
    EXPECT_NEAR(enemy.position().x, w[0].x, 0.1f);
    const float speed = enemy.getComponent<EnemyManager>()->speed();
    const float before = enemy.position().x;
    step(30);
    EXPECT_NEAR(std::abs(enemy.position().x - before), speed * 0.5f, 1e-3f);

    fall->IsPowerUpActive(true);
    enemy.setPosition(c.sceneObject().position());
    step(3);
    EXPECT_TRUE(causes.empty());
    fall->IsPowerUpActive(false);
    step(3);
    EXPECT_TRUE(causes.empty()) << "still inside: no new entry";
    enemy.setPosition({20.0f, 0.0f});
    step(2);
    enemy.setPosition(c.sceneObject().position());
    step(2);
    ASSERT_EQ(causes.size(), 1u);
    EXPECT_EQ(causes[0], &enemy);
    EXPECT_EQ(directions[0], "None");
}

// Half of the decorations sway up and down (half of those up first), half
// side to side, 2 units either way of where they were made, at 0.5 to 0.7
// units a second; at start each jumps to its path's first end.
TEST_F(EnemyTest, DecorationsSwayTwoUnitsAroundWhereTheyWereMade) {
    const Template swaying{"Element_Test", [](SceneObject& o) { o.addComponent<ElementMoveManager>(); }};
    int up = 0, down = 0, across = 0;
    for (int i = 0; i < 400; ++i) {
        SceneObject& d = world.instantiate(swaying, {1.0f, 5.0f});
        const auto& m = *d.getComponent<ElementMoveManager>();
        const auto& w = m.waypoints();
        EXPECT_GE(m.speed(), 0.5f);
        EXPECT_LE(m.speed(), 0.7f);
        if (w[0] == Vec2(1.0f, 7.0f) && w[1] == Vec2(1.0f, 3.0f))
            ++up;
        else if (w[0] == Vec2(1.0f, 3.0f) && w[1] == Vec2(1.0f, 7.0f))
            ++down;
        else if (w[0] == Vec2(-1.0f, 5.0f) && w[1] == Vec2(3.0f, 5.0f))
            ++across;
        else
            ADD_FAILURE() << w[0].x << "," << w[0].y << " " << w[1].x << "," << w[1].y;
        if (i == 0) {
            step();
            EXPECT_EQ(d.position(), w[0]);
        }
        world.destroyNow(d);
    }
    EXPECT_NEAR(up, 100, 35);
    EXPECT_NEAR(down, 100, 35);
    EXPECT_NEAR(across, 200, 45);
}

}  // namespace
}  // namespace dj::testing
