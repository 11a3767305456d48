#include "game/scene/GameScene.h"

#include <memory>
#include <optional>
#include <tuple>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/World.h"
#include "game/art/GameSounds.h"
#include "game/core/DataManager.h"
#include "game/core/GameSession.h"
#include "game/core/LoadingManager.h"
#include "game/core/Tuning.h"
#include "game/hud/Notice.h"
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
#include "game/world/Parallax.h"
#include "game/world/PlatformSpawner.h"

namespace dj {

namespace {

// "GameScene": each group of objects comes from its own builder, and the
// handles they return are wired together here. The session has been loaded
// before the first object is made, so every builder sees the saved choices.
void buildGameScene(World& world, GameSession& session, const GameSounds& sounds) {
    session.load(world);
    session.beginRun(world);
    world.clock().fixedDeltaTime = tuning::kFixedDeltaTime;
    world.screen().setWidestAspect(tuning::kWidestAspect);
    // First, so that on the app's first load it holds the game back before
    // anything of it comes alive.
    LoadingManager& loading = buildLoadingScreen(world, sounds.loading);
    buildManagers(world, session, sounds.theme);
    buildNotificationManager(world);
    const LevelWorld& level = chosenLevel(session.progress);
    const Platforms platforms = buildPlatforms(world, level, sounds);
    const PlayerRig rig = buildPlayerRig(world, session, sounds);
    rig.selector.levelsGO = buildLevelWorlds(world, rig.camera, platforms.start);
    // Only the chosen world can appear in this scene: the others' art is not made ready.
    for (const Ref<SceneObject>& levelWorld : rig.selector.levelsGO)
        if (levelWorld) levelWorld->setArtPlanned(levelWorld->name() == level.name);
    rig.camera.background = level.sky;
    rig.camera.border = borderBeside(level);
    const Effects effects = buildEffects(sounds);
    const Hud hud = buildHud(world);
    const StartPanel start = buildStartPanel(world, hud.canvas);
    buildDailyButton(world, start.panel);
    applyDisplaySettings(hud.canvas, session.settings);
    const DefeatScreens screens = buildDefeatScreens(world, hud.canvas, hud.manager, sounds, session);
    SceneObject& ratePrompt = buildRateMe(world);
    ratePrompt.setArtPlanned(false);

    rig.spawner.platfromPrefabs = platforms.drifting;
    Controller& controller = rig.controller;
    controller.comboJumpScorePrefab = effects.comboLabel;
    controller.comboStarsPrefab = effects.comboStars;
    controller.comboFadePlatfromPrefab = effects.comboFlash;
    controller.timingLabelPrefab = effects.timingLabel;
    controller.comboClips = sounds.combos;
    controller.uiManager = &hud.manager;
    controller.adDefeatManager = &screens.offer;
    controller.rateMe = ratePrompt;
    hud.manager.starEarnedPrefab = effects.bonusStar;

    auto& defeat = hud.canvas.addComponent<DefeatManager>();
    defeat.uiManager = hud.manager;
    defeat.defeatScreen = screens.result.screen;
    defeat.playAgainBtn = screens.result.playAgain;
    defeat.resultCharacterBtn = screens.result.characters;
    defeat.resultLevelBtn = screens.result.levels;
    defeat.noVideoNotice = screens.noVideo;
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
    // Menus away from play make their art as they open, rather than keep every
    // character and world drawn large from the start.
    carousels.characterScreen.setArtPlanned(false);
    carousels.levelScreen.setArtPlanned(false);
    buildSettingsPanel(world, session, start.panel, hud.canvas);

    // The world around the climb.
    SceneObject& player = controller.sceneObject();
    buildScoreMarkers(world, player, hud.manager.sceneObject(), sounds);
    const WorldHazards hazards = buildWorldHazards(world, player, rig.spawner.sceneObject(), sounds);
    buildDecorations(player);
    Parallax& parallax = buildParallax(world, level, rig.camera);
    GhostRunner* ghost = buildGhost(world, session, player);

    uikit::pressedLookOnEveryButton(world);
    // Held back while the loading screen plays, then brought to life in this
    // order: the player (with the camera the display looks for); the world's
    // own objects, which look for the player and its camera when they wake;
    // the display, which comes out of the loading screen's sky; and last the
    // rate prompt, which hides the banner that the display asks for.
    addEndTransition(world, hud.canvas);
    loading.gameGo = {rig.player, hazards.belowView};
    loading.gameGo.insert(loading.gameGo.end(), hazards.startPlatforms.begin(), hazards.startPlatforms.end());
    loading.gameGo.emplace_back(parallax.sceneObject());
    if (ghost) loading.gameGo.emplace_back(ghost->sceneObject());
    loading.gameGo.emplace_back(hud.canvas);
    loading.gameGo.emplace_back(ratePrompt);
    // What the scene makes later, so that its art can be ready before then.
    for (const Template& platform : platforms.drifting) world.preload(platform);
    for (const Template* effect : {&effects.comboLabel, &effects.comboStars, &effects.comboFlash,
                                   &effects.bonusStar, &effects.timingLabel})
        world.preload(*effect);
}

}  // namespace

void registerGameScenes(World& world, GameSession& session) {
    // The World's sounds: made at its first load of the scene, kept with the
    // scene's builder for every later load.
    auto sounds = std::make_shared<std::optional<GameSounds>>();
    world.registerScene("GameScene", [sounds, &session](World& w) {
        if (!*sounds) *sounds = GameSounds::make(w.audio().audible());
        buildGameScene(w, session, **sounds);
    });
    // The same scene with a scripted finger that opens a carousel and drags
    // its row, for looking at the carousels headless (--scene).
    for (const auto& [scene, button, screen] :
         {std::tuple{"CharacterCarousel", "CharacterBtn", "CharacterCarousel"},
          std::tuple{"LevelCarousel", "LevelBtn", "LevelCarousel"}}) {
        // Init-captures: clang before 16 (emscripten's) cannot capture a structured binding.
        world.registerScene(scene, [sounds, &session, opener = button, shown = screen](World& w) {
            if (!*sounds) *sounds = GameSounds::make();
            buildGameScene(w, session, **sounds);
            auto& tour = w.createObject("CarouselTour").addComponent<CarouselTour>();
            tour.button = opener;
            tour.screen = shown;
        });
    }
}

}  // namespace dj
