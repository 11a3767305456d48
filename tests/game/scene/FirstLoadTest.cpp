// The first load of a launch, with its loading screen, shows what the
// progress file has chosen: each of the 30 characters and 10 worlds, with the
// world's platforms, ground and sky, in the very first run.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameSession.h"
#include "game/scene/Catalogue.h"
#include "game/scene/GameScene.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/SaveFile.h"
#include "support/GameSceneFixture.h"

namespace dj::testing {
namespace {

bool within(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// What the launched app draws: the sprites of every drawing that is on.
std::set<std::string> drawnSprites(const World& world, const SceneObject* under = nullptr) {
    std::set<std::string> drawn;
    for (const auto& object : world.objects()) {
        if (object->isBeingDestroyed() || !object->activeInHierarchy()) continue;
        if (under && !within(*object, *under)) continue;
        for (const SpriteRenderer* sprite : object->getComponents<SpriteRenderer>())
            if (sprite->enabled()) drawn.insert(sprite->sprite);
    }
    return drawn;
}

class FirstLoadTest : public EngineFixture {};

TEST_F(FirstLoadTest, TheSavedCharacterAndWorldShowInTheFirstRun) {
    const auto& figures = characters();
    const auto& worlds = levelWorlds();
    ASSERT_EQ(figures.size(), 30u);
    ASSERT_EQ(worlds.size(), 10u);
    for (std::size_t k = 0; k < figures.size(); ++k) {
        const CharacterEntry& figure = figures[k];
        const LevelWorld& level = worlds[(k * 7 + 2) % worlds.size()];  // every world, in a mixed order
        const std::string what = figure.name + " in " + level.name;
        GameProgressData saved;
        saved.currentCharacter = figure.name;
        saved.currentLevel = level.name;
        saved.unlockedCharacters = {"Character_1", figure.name};
        saved.unlockedLevels = {"Level_1", level.name};
        saved.rateMeCount = 100;  // no rate prompt over the start panel
        ASSERT_TRUE(nrbf::replaceFile((dataDir / "GameProgress.dat").string(), nrbf::encodeProgress(saved)));

        // A new launch: a session and a World of its own, the scene loaded once.
        worldOwner.reset();
        GameSession session;
        World app;
        app.log().quiet = true;
        app.setDevice(&device);
        app.setAudio(&audio);
        app.makeCurrent();
        registerGameScenes(app, session);
        app.loadSceneNow("GameScene");
        ASSERT_TRUE(pressPlay(app)) << what;
        for (int frame = 0; frame < 10; ++frame) app.frame(1.0 / 60.0);

        const SceneObject* player = app.findWithTag("Player");
        ASSERT_TRUE(player) << what;
        const auto onPlayer = drawnSprites(app, player);
        EXPECT_TRUE(onPlayer.count(figure.idle) || onPlayer.count(figure.blink) ||
                    onPlayer.count(figure.jump))
            << what;
        if (k > 0) {
            EXPECT_FALSE(onPlayer.count(figures.front().idle)) << what;
        }

        const auto drawn = drawnSprites(app);
        EXPECT_TRUE(drawn.count(level.background)) << what;
        EXPECT_TRUE(drawn.count(level.ground)) << what;
        EXPECT_TRUE(drawn.count(level.startPlatform)) << what;
        bool platformOfTheWorld = false;
        for (const PlatformArt& platform : level.platforms)
            platformOfTheWorld |= drawn.count(platform.sprite) > 0;
        EXPECT_TRUE(platformOfTheWorld) << what << ": the first drifting platform";
        if (level.name != worlds.front().name) {
            EXPECT_FALSE(drawn.count(worlds.front().startPlatform)) << what;
            EXPECT_FALSE(drawn.count(worlds.front().ground)) << what;
        }
        const Camera* camera = app.findWithTag("MainCamera")->getComponent<Camera>();
        EXPECT_EQ(camera->background, level.sky) << what;
        app.makeCurrent();
    }
}

}  // namespace
}  // namespace dj::testing
