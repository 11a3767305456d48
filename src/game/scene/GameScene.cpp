#include "game/scene/GameScene.h"

#include <memory>
#include <optional>
#include <tuple>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/World.h"
#include "game/art/GameSounds.h"
#include "game/core/DataManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/Tuning.h"
#include "game/hud/UiManager.h"
#include "game/player/AdDefeatManager.h"
#include "game/player/Controller.h"
#include "game/player/DefeatManager.h"
#include "game/scene/CarouselTour.h"
#include "game/scene/Carousels.h"
#include "game/scene/Catalogue.h"
#include "game/scene/ChosenItems.h"
#include "game/scene/DailyButton.h"
#include "game/scene/Decorations.h"
#include "game/scene/DefeatScreens.h"
#include "game/scene/Effects.h"
#include "game/scene/Ghost.h"
#include "game/scene/Hud.h"
#include "game/scene/LevelDressing.h"
#include "game/scene/LoadingScreen.h"
#include "game/scene/Managers.h"
#include "game/scene/NotificationManagerObject.h"
#include "game/scene/ParallaxLayers.h"
#include "game/scene/Platforms.h"
#include "game/scene/PlayerRig.h"
#include "game/scene/RateMePanel.h"
#include "game/scene/ScoreMarkers.h"
#include "game/scene/SettingsPanel.h"
#include "game/scene/StartPanel.h"
#include "game/scene/UiKit.h"
#include "game/scene/WorldHazards.h"
#include "game/selection/LevelSelector.h"
#include "game/world/PlatformSpawner.h"

namespace dj {

namespace {

// "GameScene": each group of objects comes from its own builder, and the
// handles they return are wired together here.
void buildGameScene(World& world, const GameSounds& sounds) {
    world.clock().fixedDeltaTime = tuning::kFixedDeltaTime;
    // First, so that on the app's first load it holds the game back before
    // anything of it comes alive.
    LoadingManager& loading = buildLoadingScreen(world);
    buildManagers(world, sounds.theme);
    buildNotificationManager(world);
    // The progress record is loaded now: the platforms and the sky are the
    // chosen world's.
    const LevelWorld& level = chosenLevel();
    const Platforms platforms = buildPlatforms(world, level, sounds);
    const PlayerRig rig = buildPlayerRig(world, sounds);
    rig.selector.levelsGO = buildLevelWorlds(world, rig.camera, platforms.start);
    rig.camera.background = level.sky;
    const Effects effects = buildEffects(sounds);
    const Hud hud = buildHud(world);
    const StartPanel start = buildStartPanel(world, hud.canvas);
    buildDailyButton(world, start.panel, start.resumeBtn);
    applyDisplaySettings(hud.canvas);
    const DefeatScreens screens = buildDefeatScreens(world, hud.canvas, hud.manager, sounds);

    rig.spawner.platfromPrefabs = platforms.drifting;
    Controller& controller = rig.controller;
    controller.comboJumpScorePrefab = effects.comboLabel;
    controller.comboStarsPrefab = effects.comboStars;
    controller.comboFadePlatfromPrefab = effects.comboFlash;
    controller.timingLabelPrefab = effects.timingLabel;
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
    // The carousels; the buttons that open them stand on the start panel.
    const Carousels carousels = buildCarousels(world, start.panel, sounds);
    carousels.wire(defeat);
    buildSettingsPanel(world, start.panel, hud.canvas);

    // The world around the climb.
    const std::size_t worldFrom = world.objects().size();
    SceneObject& player = controller.sceneObject();
    buildScoreMarkers(world, player, hud.manager.sceneObject(), sounds);
    buildWorldHazards(world, player, rig.spawner.sceneObject(), sounds);
    buildDecorations(player);
    buildParallax(world, level, rig.camera);
    buildGhost(world, player);

    uikit::pressedLookOnEveryButton(world);
    // Held back while the loading screen plays, then brought to life in this
    // order: the player (with the camera the display looks for), then the
    // display, which comes out of the loading screen's sky. The world's own
    // objects come between the two, as they look for the player and its camera
    // when they wake.
    addEndTransition(world, hud.canvas);
    loading.gameGo = {rig.player};
    for (std::size_t i = worldFrom; i < world.objects().size(); ++i)
        if (SceneObject& object = *world.objects()[i]; !object.parent()) loading.gameGo.emplace_back(object);
    loading.gameGo.emplace_back(hud.canvas);
    // What the scene makes later, so that its art can be ready before then.
    for (const Template& platform : platforms.drifting) world.preload(platform);
    for (const Template* effect : {&effects.comboLabel, &effects.comboStars, &effects.comboFlash,
                                   &effects.bonusStar, &effects.timingLabel})
        world.preload(*effect);
}

}  // namespace

void registerGameScenes(World& world) {
    // The World's sounds: made at its first load of the scene, kept with the
    // scene's builder for every later load.
    auto sounds = std::make_shared<std::optional<GameSounds>>();
    world.registerScene("GameScene", [sounds](World& w) {
        if (!*sounds) *sounds = GameSounds::make(w.audio().audible());
        buildGameScene(w, **sounds);
    });
    // The same scene with a scripted finger that opens a carousel and drags
    // its row, for looking at the carousels headless (--scene).
    for (const auto& [scene, button, screen] :
         {std::tuple{"CharacterCarousel", "CharacterBtn", "CharacterCarousel"},
          std::tuple{"LevelCarousel", "LevelBtn", "LevelCarousel"}}) {
        // Init-captures: clang before 16 (emscripten's) cannot capture a structured binding.
        world.registerScene(scene, [sounds, opener = button, shown = screen](World& w) {
            if (!*sounds) *sounds = GameSounds::make();
            buildGameScene(w, **sounds);
            auto& tour = w.createObject("CarouselTour").addComponent<CarouselTour>();
            tour.button = opener;
            tour.screen = shown;
        });
    }
}

}  // namespace dj
