#include "game/scene/GameScene.h"

#include <memory>
#include <optional>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/World.h"
#include "game/art/GameSounds.h"
#include "game/hud/UiManager.h"
#include "game/player/Controller.h"
#include "game/scene/Catalogue.h"
#include "game/scene/Effects.h"
#include "game/scene/Hud.h"
#include "game/scene/LevelDressing.h"
#include "game/scene/Managers.h"
#include "game/scene/NotificationManagerObject.h"
#include "game/scene/Platforms.h"
#include "game/scene/PlayerRig.h"
#include "game/scene/RateMePanel.h"
#include "game/scene/Tuning.h"
#include "game/world/PlatformSpawner.h"

namespace dj {

namespace {

// "GameScene": each group of objects comes from its own builder, and the
// handles they return are wired together here.
void buildGameScene(World& world, const GameSounds& sounds) {
    world.clock().fixedDeltaTime = tuning::kFixedDeltaTime;
    // Dressed as the first character, in the first level world.
    const CharacterEntry& character = characters().front();
    const LevelWorld& level = levelWorlds().front();

    buildManagers(world);
    buildNotificationManager(world);
    const Platforms platforms = buildPlatforms(world, level, sounds);
    const PlayerRig rig = buildPlayerRig(world, character, sounds);
    dressLevel(world, level, rig.camera, platforms.start);
    const Effects effects = buildEffects(sounds);
    const Hud hud = buildHud(world);

    rig.spawner.platfromPrefabs = platforms.drifting;
    Controller& controller = rig.controller;
    controller.comboJumpScorePrefab = effects.comboLabel;
    controller.comboStarsPrefab = effects.comboStars;
    controller.comboFadePlatfromPrefab = effects.comboFlash;
    controller.comboClips = sounds.combos;
    controller.uiManager = &hud.manager;
    controller.rateMe = buildRateMe(world);
    hud.manager.starEarnedPrefab = effects.bonusStar;

    // What the scene makes later, so that its art can be ready before then.
    for (const Template& platform : platforms.drifting) world.preload(platform);
    for (const Template* effect :
         {&effects.comboLabel, &effects.comboStars, &effects.comboFlash, &effects.bonusStar})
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
}

}  // namespace dj
