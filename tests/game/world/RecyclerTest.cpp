// The recycler on its own: what its trigger area removes, what it places for
// it and where, the odds of the kinds, the enemies and pick-ups it adds, and
// how it makes room for a new platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/world/Destroy.h"
#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

Template box(const std::string& name, bool trigger = false, const std::string& tag = "") {
    return {name, [trigger, tag](SceneObject& o) {
                if (!tag.empty()) o.setTag(tag);
                o.addComponent<BoxCollider>(Vec2{1.6f, 0.36f}, Vec2{}, trigger);
            }};
}

class RecyclerTest : public EngineFixture {
  protected:
    RecyclerTest() {
        world.clock().fixedDeltaTime = 1.0f / 60.0f;
        player.setTag("Player");
        SceneObject& area = world.createObject("Recycler");
        area.setPosition({0.0f, kArea});
        area.addComponent<BoxCollider>(Vec2{80.0f, 0.6f}, Vec2{}, true);
        recycler = &area.addComponent<Destroy>();
        recycler->player = player;
        recycler->platformPrefab = box("Platform_Plain");
        recycler->springPrefab = box("SpringPlatform");
        recycler->breakPrefab = box("BreakPlatform");
        recycler->showHidePrefab = box("ShowHidePlatform");
        recycler->movePrefab = box("MovePlatform");
        recycler->enemies = {box("Enemy_Test", true, "Enemy")};
        recycler->powerUps = {box("JetPack", true)};
        recycler->starPickUps = {box("Star", true)};
    }

    // `name` arrives in the recycler's area; returns whether it was removed.
    bool arrive(SceneObject& entrant) {
        entrant.setPosition({0.0f, kArea});
        Ref<SceneObject> kept(entrant);
        step();
        return !kept;
    }
    SceneObject& entrant(const std::string& name, const std::string& tag = "") {
        SceneObject& o = world.createObject(name);
        o.setTag(tag);
        o.setPosition({0.0f, 100.0f});
        o.addComponent<BoxCollider>(Vec2{1.6f, 0.36f});
        return o;
    }
    // The platforms placed since `before` platforms were: their template names.
    std::vector<std::string> placedSince(std::size_t before) const {
        std::vector<std::string> names;
        const auto all = recycler->placedPlatforms();
        for (std::size_t i = before; i < all.size(); ++i) names.push_back(all[i]->name());
        return names;
    }
    // Clears what it has placed, so that the next placements have room.
    void clearPlaced() {
        for (SceneObject* p : recycler->placedPlatforms()) world.destroy(*p);
        step();
    }
    std::size_t count(const std::string& prefix) const {
        std::size_t n = 0;
        for (const auto& o : world.objects()) n += o->nameStartsWith(prefix) && !o->isBeingDestroyed();
        return n;
    }

    static constexpr float kArea = -50.0f;
    SceneObject& player = world.createObject("Player");
    Destroy* recycler = nullptr;
};

TEST_F(RecyclerTest, EachPlatformItRemovesIsReplacedEnemiesAndPickUpsJustGo) {
    struct Case {
        std::string name, tag;
        bool removed, replaced;
    };
    const Case cases[] = {
        {"Platform_Mint(Clone)", "", true, true}, {"Platform", "", true, true},
        {"platform_lower", "", false, false},     {"SpringPlatform(Clone)", "", true, true},
        {"BreakPlatform(Clone)", "", true, true}, {"ShowHidePlatform(Clone)", "", true, true},
        {"MovePlatform(Clone)", "", true, true},  {"JetPack(Clone)", "", true, false},
        {"Star(Clone)", "", true, false},         {"Anything", "Enemy", true, false},
        {"Element_Cloud", "", false, false},
    };
    for (const Case& c : cases) {
        const std::size_t before = recycler->placedPlatforms().size();
        EXPECT_EQ(arrive(entrant(c.name, c.tag)), c.removed) << c.name;
        EXPECT_EQ(placedSince(before).size(), c.replaced ? 1u : 0u) << c.name;
        clearPlaced();
    }
}

// 14 units and 0.2 to 1 above the player, anywhere from -6 to 6 across, as
// long as nothing is in the way.
TEST_F(RecyclerTest, APlatformIsPlacedHighAboveThePlayer) {
    player.setPosition({0.0f, 30.0f});
    for (int i = 0; i < 200; ++i) {
        arrive(entrant("SpringPlatform(Clone)"));
        const auto placed = recycler->placedPlatforms();
        ASSERT_EQ(placed.size(), 1u);
        const Vec2 at = placed.back()->position();
        EXPECT_EQ(recycler->lastArrangementSteps(), 0);
        EXPECT_TRUE(at.x >= -6.0f && at.x <= 6.0f) << at.x;
        EXPECT_TRUE(at.y >= 44.2f && at.y <= 45.0f) << at.y;
        clearPlaced();
    }
}

// The kinds do not persist: a plain platform comes back of a kind by the
// successive draws, any other kind as itself only one time in six (one in
// fourteen for ShowHide), otherwise plain.
TEST_F(RecyclerTest, TheKindsComeBackAtTheirOdds) {
    struct Case {
        std::string entrant;
        std::map<std::string, double> odds;
    };
    const Case cases[] = {
        {"Platform_X",
         {{"SpringPlatform", 1.0 / 6},
          {"BreakPlatform", 5.0 / 36},
          {"ShowHidePlatform", 25.0 / 504},
          {"MovePlatform", 325.0 / 3024},
          {"Platform_Plain", 1625.0 / 3024}}},
        {"SpringPlatform", {{"SpringPlatform", 1.0 / 6}, {"Platform_Plain", 5.0 / 6}}},
        {"BreakPlatform", {{"BreakPlatform", 1.0 / 6}, {"Platform_Plain", 5.0 / 6}}},
        {"ShowHidePlatform", {{"ShowHidePlatform", 1.0 / 14}, {"Platform_Plain", 13.0 / 14}}},
        {"MovePlatform", {{"MovePlatform", 1.0 / 6}, {"Platform_Plain", 5.0 / 6}}},
    };
    constexpr int kDraws = 3000;
    for (const Case& c : cases) {
        std::map<std::string, int> seen;
        for (int i = 0; i < kDraws; ++i) {
            arrive(entrant(c.entrant));
            for (const auto& name : placedSince(0)) ++seen[name.substr(0, name.find('('))];
            clearPlaced();
            for (const char* extra : {"Enemy_Test", "JetPack", "Star"})
                for (const auto& o : world.objects())
                    if (o->nameStartsWith(extra)) world.destroy(*o);
        }
        for (const auto& [kind, p] : c.odds) {
            const double expected = p * kDraws;
            EXPECT_NEAR(seen[kind], expected, 4.0 * std::sqrt(expected)) << c.entrant << " -> " << kind;
        }
        int total = 0;
        for (const auto& [kind, n] : seen) total += n;
        EXPECT_EQ(total, kDraws) << c.entrant;
    }
}

// Enemies and pick-ups come only with a plain platform's replacement and
// only once three platforms have been placed; one power-up and one star at a
// time, each on a platform it placed.
TEST_F(RecyclerTest, EnemiesAndPickUpsComeOnlyOnceThreePlatformsArePlacedAndOneOfEachPickUpAtATime) {
    for (int i = 0; i < 2; ++i) arrive(entrant("Platform_X"));
    EXPECT_EQ(count("Enemy_Test") + count("JetPack") + count("Star"), 0u) << "fewer than three placed";
    for (int i = 0; i < 200; ++i) arrive(entrant("SpringPlatform"));
    EXPECT_EQ(count("Enemy_Test") + count("JetPack") + count("Star"), 0u) << "only a plain entrant rolls";

    int enemies = 0;
    for (int i = 0; i < 600; ++i) {
        const std::size_t before = count("Enemy_Test");
        arrive(entrant("Platform_X"));
        enemies += count("Enemy_Test") > before;
        EXPECT_LE(count("JetPack"), 1u);
        EXPECT_LE(count("Star"), 1u);
        if (i % 50 == 0) {  // picked up: the next may come
            for (const auto& o : world.objects())
                if (o->nameStartsWith("JetPack") || o->nameStartsWith("Star")) world.destroy(*o);
            clearPlaced();
        }
    }
    EXPECT_NEAR(enemies, 600 / 24, 15);
    EXPECT_EQ(count("JetPack"), 1u);
    EXPECT_EQ(count("Star"), 1u);
}

// A crowd as large as a real run's: every step of the climb has a drifting
// platform, anywhere across the middle, and the recycler's own platforms
// (kept to ten, as in the scene) stand around the band where new ones go.
// Pushed aside two to three units at a time, a new platform finds room
// within a dozen pushes. (It always finds room: each push takes it at least
// two units further right, and past the rightmost box nothing is in the
// way.)
TEST_F(RecyclerTest, ANewPlatformFindsRoomInACrowdAsLargeAsARunsWithinAFewPushes) {
    player.setPosition({0.0f, 0.0f});
    for (int level = 0; level < 12; ++level) {
        SceneObject& d = world.createObject("Platform_Drifting");
        d.setPosition({-2.5f + 5.0f * static_cast<float>((level * 7) % 11) / 10.0f, 8.0f + 1.82f * level});
        d.addComponent<BoxCollider>(Vec2{1.6f, 0.36f});
    }
    int most = 0;
    for (int i = 0; i < 2000; ++i) {
        arrive(entrant("Platform_X"));
        most = std::max(most, recycler->lastArrangementSteps());
        // Ten of its own at a time, as the scene keeps them.
        const auto placed = recycler->placedPlatforms();
        if (placed.size() > 10) world.destroy(*placed.front());
        for (const auto& o : world.objects())
            if (o->nameStartsWith("Enemy_Test") || o->nameStartsWith("JetPack") || o->nameStartsWith("Star"))
                world.destroy(*o);
    }
    std::printf("most pushes for one new platform: %d\n", most);
    RecordProperty("most_pushes", most);
    EXPECT_LE(most, 12);
}

}  // namespace
}  // namespace dj::testing
