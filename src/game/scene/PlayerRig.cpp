#include "game/scene/PlayerRig.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/art/GameSounds.h"
#include "game/core/DrawOrder.h"
#include "game/core/GameSession.h"
#include "game/core/Tuning.h"
#include "game/player/Controller.h"
#include "game/player/FallManager.h"
#include "game/scene/Catalogue.h"
#include "game/scene/ChosenItems.h"
#include "game/scene/Drawing.h"
#include "game/scene/LookKeys.h"
#include "game/scene/SceneArt.h"
#include "game/selection/LevelSelector.h"
#include "game/world/PlatformSpawner.h"

namespace dj {

namespace {

// Idle: two slow breaths and a blink in each round of the state.
constexpr float kIdleLength = 3.2f;
constexpr float kIdleFrameRate = 8.0f;
constexpr int kIdleOpenEyedFrames = 24;

// The character visual hangs this far under the player's centre (where
// LevelSelector puts it); its drawing "Body" sits back on the player.
constexpr float kVisualDrop = 0.989f;
// The animations reach the drawing through the visual, which bears its
// template's name in lower case.
constexpr const char* kCharacterTemplate = "Character";
constexpr const char* kBodyPath = "character/Body";

// Squashed or stretched by `scale` about its feet, not its middle.
Look onFeet(Vec2 scale) {
    return {{0.0f, (scale.y - 1.0f) * tuning::kPlayerSprite.y * 0.5f}, scale, 0.0f, 1.0f};
}

LookTimeline idleLook(const CharacterEntry& character) {
    LookTimeline idle;
    idle.keys = {{0.0f, onFeet({1.0f, 1.0f}), Ease::InOutSine},
                 {kIdleLength * 0.25f, onFeet({0.98f, 1.035f}), Ease::InOutSine},
                 {kIdleLength * 0.5f, onFeet({1.0f, 1.0f}), Ease::InOutSine},
                 {kIdleLength * 0.75f, onFeet({0.98f, 1.035f}), Ease::InOutSine},
                 {kIdleLength, onFeet({1.0f, 1.0f}), Ease::InOutSine}};
    idle.frameRate = kIdleFrameRate;
    idle.frames.assign(kIdleOpenEyedFrames, character.idle);
    idle.frames.push_back(character.blink);
    return idle;
}

// The character's states, shown on its drawing: breathing and blinking while
// it waits ("Idle", and "Character Idle - continuous" after a revival), a
// stretch with a happy face for half a second when it jumps.
void animatePlayer(Animator& animator, const CharacterEntry& character) {
    LookTimeline jump;
    jump.keys = {{0.0f, onFeet({0.74f, 1.3f}), Ease::OutBack},
                 {0.32f, onFeet({1.0f, 1.0f}), Ease::Linear},
                 {0.5f, onFeet({1.0f, 1.0f}), Ease::Linear}};
    jump.frames = {character.jump};
    jump.loopFrames = false;
    animator.addState(looks::looping("Idle", {{kBodyPath, idleLook(character)}}));
    animator.addState(looks::then("Jump", "Idle", {{kBodyPath, jump}}));
    animator.addState(looks::looping("Character Idle - continuous", {{kBodyPath, idleLook(character)}}));
    animator.addTransition({"jump", "", "Jump"});
}

// The visual of one character: the object LevelSelector attaches, and under
// it the drawing at the player's middle.
Template characterVisual(const CharacterEntry& character) {
    return {kCharacterTemplate, [sprite = character.idle](SceneObject& visual) {
                SceneObject& body = visual.world().createObject("Body", &visual);
                body.setLocalPosition({0.0f, kVisualDrop + tuning::kPlayerSpriteOffset.y});
                drawing(body, sprite, tuning::kPlayerSprite, order::kPlayer);
            }};
}

SceneObject& makePlayer(World& world, const GameSession& session, const GameSounds& sounds) {
    const float standY = tuning::kStartPlatformHeight + tuning::kStartPlatformBox.y * 0.5f +
                         tuning::kContactGap + tuning::kPlayerBox.y * 0.5f;
    SceneObject& player = world.createObject("Player");
    player.setTag("Player");
    player.setPosition({0.0f, standY});
    // Its own drawing: the warm glow it stands in, gone at a defeat.
    drawing(player, art::kPlayerAura, tuning::kPlayerAura, order::kPlayerAura);

    auto& body = player.addComponent<RigidBody>();
    body.setMass(tuning::kPlayerMass);
    body.setFreezeRotation(true);
    player.addComponent<BoxCollider>(tuning::kPlayerBox);
    auto& animator = player.addComponent<Animator>();
    // The looks show the chosen character's drawings.
    animatePlayer(animator, chosenCharacter(session.progress));
    Ref<AudioSource> voice(player.addComponent<AudioSource>());
    animator.onStateEntered = [voice, jump = sounds.jump](Animator&, const AnimState& state) {
        if (state.name == "Jump" && voice) voice->playOneShot(jump);
    };
    player.addComponent<Controller>();
    auto& selector = player.addComponent<LevelSelector>();
    for (const CharacterEntry& character : characters())
        selector.charactersGO.push_back(characterVisual(character));
    // The chosen one's art, with the looks the animator gives it, is made
    // ready behind the loading screen; the others' only if chosen later.
    world.preloadOn(player, "character", characterVisual(chosenCharacter(session.progress)));

    for (const char* side : {"Left", "Right"}) {
        SceneObject& area = world.createObject(side, &player);
        const float x = std::string(side) == "Left" ? -tuning::kSideAreaOffset.x : tuning::kSideAreaOffset.x;
        area.setLocalPosition({x, tuning::kSideAreaOffset.y});
        area.addComponent<BoxCollider>(tuning::kSideAreaSize, Vec2{}, true);
    }
    return player;
}

Camera& makeCamera(World& world, SceneObject& player) {
    SceneObject& cameraObject = world.createObject("Main Camera", &player);
    cameraObject.setTag("MainCamera");
    cameraObject.setLocalPosition(tuning::kCameraOffset);
    auto& camera = cameraObject.addComponent<Camera>();
    camera.orthographicSize = tuning::kOrthographicSize;
    return camera;
}

PlatformSpawner& makeSpawner(World& world, Camera& camera) {
    SceneObject& spawnerObject = world.createObject("PlatformSpawner", &camera.sceneObject());
    spawnerObject.setLocalPosition(tuning::kSpawnerAreaOffset);
    spawnerObject.addComponent<BoxCollider>(tuning::kSpawnerAreaSize, Vec2{}, true);
    return spawnerObject.addComponent<PlatformSpawner>();
}

// The fall detector's area is the view, and travels with it.
void makeFallArea(World& world, const Camera& camera) {
    SceneObject& area = world.createObject("FallManager", &camera.sceneObject());
    area.setTag("FallManager");
    const float s = camera.orthographicSize;
    area.addComponent<BoxCollider>(Vec2{2.0f * s * camera.aspect(), 2.0f * s}, Vec2{}, true);
    area.addComponent<FallManager>();
}

}  // namespace

PlayerRig buildPlayerRig(World& world, const GameSession& session, const GameSounds& sounds) {
    SceneObject& player = makePlayer(world, session, sounds);
    Camera& camera = makeCamera(world, player);
    PlatformSpawner& spawner = makeSpawner(world, camera);
    makeFallArea(world, camera);
    return {player, *player.getComponent<Controller>(), *player.getComponent<LevelSelector>(), camera,
            spawner};
}

}  // namespace dj
