#include "game/scene/GameScene.h"

#include <memory>
#include <optional>

#include "engine/scene/World.h"
#include "game/art/GameSounds.h"
#include "game/core/LoadingManager.h"
#include "game/hud/UiManager.h"
#include "game/player/AdDefeatManager.h"
#include "game/player/Controller.h"
#include "game/player/DefeatManager.h"
#include "game/scene/Catalogue.h"
#include "game/scene/DefeatScreens.h"
#include "game/scene/Effects.h"
#include "game/scene/Hud.h"
#include "game/scene/LevelDressing.h"
#include "game/scene/LoadingScreen.h"
#include "game/scene/Managers.h"
#include "game/scene/NotificationManagerObject.h"
#include "game/scene/Platforms.h"
#include "game/scene/PlayerRig.h"
#include "game/scene/RateMePanel.h"
#include "game/scene/StartPanel.h"
#include "game/scene/Tuning.h"
#include "game/scene/UiKit.h"
#include "game/selection/LevelSelector.h"
#include "game/world/PlatformSpawner.h"

namespace dj {

namespace {

// "GameScene": each group of objects comes from its own builder, and the
// handles they return are wired together here.
void buildGameScene(World& world, const GameSounds& sounds) {
    world.clock().fixedDeltaTime = tuning::kFixedDeltaTime;
    // The platforms are the first level world's; so, for now, are every
    // world's (Catalogue.cpp).
    const LevelWorld& level = levelWorlds().front();

    // First, so that on the app's first load it holds the game back before
    // anything of it comes alive.
    LoadingManager& loading = buildLoadingScreen(world);
    buildManagers(world, sounds.theme);
    buildNotificationManager(world);
    const Platforms platforms = buildPlatforms(world, level, sounds);
    const PlayerRig rig = buildPlayerRig(world, sounds);
    rig.selector.levelsGO = buildLevelWorlds(world, rig.camera, platforms.start);
    const Effects effects = buildEffects(sounds);
    const Hud hud = buildHud(world);
    const StartPanel start = buildStartPanel(world, hud.canvas);
    const DefeatScreens screens = buildDefeatScreens(world, hud.canvas, hud.manager, sounds);

    rig.spawner.platfromPrefabs = platforms.drifting;
    Controller& controller = rig.controller;
    controller.comboJumpScorePrefab = effects.comboLabel;
    controller.comboStarsPrefab = effects.comboStars;
    controller.comboFadePlatfromPrefab = effects.comboFlash;
    controller.comboClips = sounds.combos;
    controller.uiManager = &hud.manager;
    controller.adDefeatManager = &screens.offer;
    controller.rateMe = buildRateMe(world);
    hud.manager.starEarnedPrefab = effects.bonusStar;

    auto& defeat = hud.canvas.addComponent<DefeatManager>();
    defeat.uiManager = hud.manager;
    defeat.defeatScreen = screens.defeatScreen;
    defeat.gameplayGUI = hud.gameplayGUI;
    defeat.adBtn = start.adBtn;
    defeat.resumeBtn = start.resumeBtn;
    defeat.btnClickClip = sounds.click;
    defeat.adSuccessClip = sounds.videoReward;
    defeat.adDefeatScreen = screens.offerScreen;
    defeat.fallClips = sounds.falls;

    uikit::pressedLookOnEveryButton(world);
    // Held back while the loading screen plays, then brought to life in this
    // order: the player (with the camera the display looks for), then the
    // display, which comes out of the loading screen's sky.
    addEndTransition(world, hud.canvas);
    loading.gameGo = {rig.player, hud.canvas};
}

}  // namespace

void registerGameScenes(World& world) {
    // The World's sounds: made at its first load of the scene, kept with the
    // scene's builder for every later load.
    auto sounds = std::make_shared<std::optional<GameSounds>>();
    world.registerScene("GameScene", [sounds](World& w) {
        if (!*sounds) *sounds = GameSounds::make();
        buildGameScene(w, **sounds);
    });
}

}  // namespace dj
