// The world around the climb in the real "GameScene": what it holds, and
// what a long run of the bot does to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Autoplay.h"
#include "app/RunSummary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/hud/LabelsManager.h"
#include "game/player/Launch.h"
#include "game/scene/WorldTuning.h"
#include "game/world/BelowView.h"
#include "game/world/BigBounce.h"
#include "game/world/Bounce.h"
#include "game/world/Destroy.h"
#include "game/world/LevelElementSpawner.h"
#include "game/world/Parallax.h"
#include "game/world/Spring.h"
#include "support/WorldSceneFixture.h"

namespace dj::testing {
namespace {

using WorldSceneTest = WorldSceneFixture;

// A platform counts once here even if it carries more than one of these components, so the sums
// below are numbers of objects.
bool isTyped(const SceneObject& o) {
    return o.getComponent<Bounce>() || o.getComponent<BigBounce>() || o.getComponent<Spring>();
}

TEST_F(WorldSceneTest, TheSceneHoldsTheWorldsPiecesNamedAsTheGameTellsThemApart) {
    play();
    EXPECT_TRUE(player().getComponent<LabelsManager>());
    EXPECT_TRUE(player().getComponent<LevelElementSpawner>());
    EXPECT_TRUE(player().getComponent<Launch>());
    EXPECT_TRUE(controller().labelsManager);
    EXPECT_TRUE(controller().levelElementSpawner);

    // The recycler's area lies below the view, across every platform it places.
    auto* recycler = world.findComponent<Destroy>();
    ASSERT_TRUE(recycler);
    const Rect area = recycler->sceneObject().getComponent<BoxCollider>()->bounds();
    const Rect view = world.findWithTag("MainCamera")->getComponent<Camera>()->viewRect();
    // The gap of more than 1.5 units keeps a platform from being recycled while part of it may
    // still be in view.
    EXPECT_LT(area.max.y, view.min.y - 1.5f);
    EXPECT_LE(area.min.x, -20.0f);
    EXPECT_GE(area.max.x, 20.0f);
    const std::pair<const Template*, const char*> kinds[] = {{&recycler->platformPrefab, "Platform"},
                                                             {&recycler->springPrefab, "Spring"},
                                                             {&recycler->breakPrefab, "Break"},
                                                             {&recycler->showHidePrefab, "ShowHide"},
                                                             {&recycler->movePrefab, "Move"}};
    // Only the start of the name is compared, so a blueprint may carry a longer name than its
    // kind.
    for (const auto& [blueprint, prefix] : kinds) EXPECT_TRUE(blueprint->name.starts_with(prefix)) << prefix;
    ASSERT_GE(recycler->enemies.size(), 3u);
    for (const Template& enemy : recycler->enemies) {
        // Tag and collider are read from a made object, not from the blueprint. It is placed
        // 10,000 units down, far from the player and the platforms.
        SceneObject& e = world.instantiate(enemy, {0.0f, -1e4f});
        EXPECT_EQ(e.tag(), "Enemy") << enemy.name;
        EXPECT_TRUE(e.getComponent<BoxCollider>()->isTrigger());
    }
    ASSERT_EQ(recycler->powerUps.size(), 1u);
    EXPECT_TRUE(recycler->powerUps[0].name.starts_with("JetPack"));
    ASSERT_EQ(recycler->starPickUps.size(), 1u);
    EXPECT_TRUE(recycler->starPickUps[0].name.starts_with("Star"));

    int typed = 0;
    // Compared with the size of the tuning table, so adding a start platform there needs no change
    // here.
    for (const auto& o : world.objects()) typed += isTyped(*o);
    EXPECT_EQ(typed, static_cast<int>(tuning::kStartTypedPlatforms.size()));
    EXPECT_EQ(world.findComponent<Parallax>()->Backgrounds.size(), 3u);
}

// Three minutes of the bot: the recycler keeps the number of typed platforms
// (no drifting platform ever reaches it), every pick-up, enemy and
// decoration it or the landings brought is gone once below the view, and the
// scene holds about as many objects at the end as early on.
TEST_F(WorldSceneTest, ALongRunKeepsTheWorldsNumbers) {
    play();
    Autoplay bot(world);
    RunSummary summary;
    summary.attach(world);
    std::size_t early = 0;
    int most = 0;
    // 10,800 frames at 60 a second are the three minutes. The bot acts before each frame so that
    // the frame sees its input, and the summary reads the world after it.
    for (int frame = 0; frame < 10800; ++frame) {
        bot.beforeFrame();
        step();
        summary.afterFrame(world);
        // Taken once, 30 seconds in, when the run is well under way, as the base for the
        // comparison at the end.
        if (frame == 1800) early = world.objects().size();
        // The recycler reports its last arrangement alone, so the highest value has to be gathered
        // frame by frame.
        most = std::max(most, world.findComponent<Destroy>()->lastArrangementSteps());
        if (frame % 600 == 0) {
            int typed = 0;
            // An object marked for destruction can still be in the list. Counting it along with
            // its replacement would make the sum one too high.
            for (const auto& o : world.objects()) typed += isTyped(*o) && !o->isBeingDestroyed();
            ASSERT_EQ(typed, static_cast<int>(tuning::kStartTypedPlatforms.size())) << frame;
        }
    }
    const float floor = world.findComponent<BelowView>()->edge();
    for (const auto& o : world.objects()) {
        // Children are placed by their parents, and objects that survive a scene load do not
        // belong to this run's world, so neither is held to the limit.
        if (o->parent() || o->survivesSceneLoad()) continue;
        const bool brought = o->nameStartsWith("Element_") || o->nameStartsWith("Star") ||
                             o->nameStartsWith("JetPack") || o->tag() == "Enemy" || isTyped(*o);
        if (brought) {
            // Four units of slack below the edge: an object 3.9 under it passes, one 4 under it
            // fails.
            EXPECT_GT(o->position().y, floor - 4.0f) << o->name();
        }
    }
    const RunTally& t = *summary.worldTally();
    std::printf(
        "3 min: %d landings, %zu objects early, %zu at the end; most pushes %d; %d decorations, %d enemies, "
        "%d spring pushes, %d stars, %d flights\n",
        summary.landings(), early, world.objects().size(), most, t.decorations, t.enemies, t.springPushes,
        t.starsPicked, t.jetpackFlights);
    EXPECT_LT(world.objects().size(), early + 40);
    // Whole-number division: 101 landings ask for more than 50 decorations, so at least 51.
    EXPECT_GT(t.decorations, summary.landings() / 2);
    EXPECT_LE(most, 12);
}

}  // namespace
}  // namespace dj::testing
