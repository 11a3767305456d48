#include "game/scene/GameScene.h"

#include <string>
#include <vector>

#include "engine/anim/AnimLook.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/art/GameSounds.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/hud/UiManager.h"
#include "game/player/Controller.h"
#include "game/player/FallManager.h"
#include "game/scene/EffectTemplates.h"
#include "game/scene/GameHud.h"
#include "game/scene/NotificationManagerObject.h"
#include "game/scene/RateMePanel.h"
#include "game/scene/Tuning.h"
#include "game/services/AdsManager.h"
#include "game/world/PlatformMovement.h"
#include "game/world/PlatformSpawner.h"

namespace dj {

namespace {

// Drawing order, back to front.
constexpr int kBackgroundOrder = -100;
constexpr int kGroundOrder = -50;
constexpr int kPlatformOrder = 0;
constexpr int kSplashOrder = 5;
constexpr int kPlayerOrder = 10;

SpriteRenderer& drawing(SceneObject& object, const std::string& sprite, Vec2 size, int order) {
    auto& renderer = object.addComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.size = size;
    renderer.sortingOrder = order;
    return renderer;
}

LookKey key(float time, Vec2 offset, Vec2 scale, float alpha = 1.0f, Ease curve = Ease::InOutSine) {
    return {time, Look{offset, scale, 0.0f, alpha}, curve};
}

// The drawing of a drifting platform on a child: a slow bob while it drifts,
// a dip and spring back when it is landed on, with a burst of droplets.
void dressPlatform(World& world, SceneObject& platform, const std::string& sprite) {
    SceneObject& visual = world.createObject("Look", &platform);
    visual.setLocalPosition(tuning::kPlatformSpriteOffset);
    drawing(visual, sprite, tuning::kPlatformSprite, kPlatformOrder);
    auto& look = visual.addComponent<AnimLook>();
    look.setLook("Drift", {{key(0.0f, {}, {1.0f, 1.0f}), key(0.6f, {0.0f, 0.05f}, {1.0f, 1.0f}),
                            key(1.2f, {}, {1.0f, 1.0f})},
                           {},
                           12.0f,
                           true});
    look.setLook("Splash", {{key(0.0f, {0.0f, -0.06f}, {1.14f, 0.82f}, 1.0f, Ease::OutQuad),
                             key(0.1f, {0.0f, -0.13f}, {1.06f, 0.92f}, 1.0f, Ease::OutBack),
                             key(0.45f, {}, {1.0f, 1.0f})},
                            {},
                            12.0f,
                            true});

    SceneObject& burst = world.createObject("SplashBurst", &platform);
    burst.setLocalPosition({0.0f, 0.42f});
    drawing(burst, "platforms/splash", {2.4f, 1.1f}, kSplashOrder);
    auto& burstLook = burst.addComponent<AnimLook>();
    const LookTimeline hidden{{key(0.0f, {}, {1.0f, 1.0f}, 0.0f)}, {}, 12.0f, true};
    burstLook.setLook("Drift", hidden);
    burstLook.setLook("Rest", hidden);
    burstLook.setLook("Splash", {{key(0.0f, {0.0f, -0.15f}, {0.55f, 0.4f}, 1.0f, Ease::OutQuad),
                                  key(0.45f, {0.0f, 0.1f}, {1.25f, 1.2f}, 0.0f)},
                                 {},
                                 12.0f,
                                 true});
}

// A drifting platform. Its Animator drifts until "Splash", then rests.
Template driftingPlatform(const std::string& name, const std::string& sprite) {
    return {name, [sprite](SceneObject& platform) {
                dressPlatform(platform.world(), platform, sprite);
                // One-way: a jump from below passes through; only a landing from above counts.
                platform.addComponent<BoxCollider>(tuning::kPlatformBox).setOneWay(true);
                auto& animator = platform.addComponent<Animator>();
                animator.addState({"Drift", 1.2f, true, ""});
                animator.addState({"Splash", 0.45f, false, "Rest"});
                animator.addState({"Rest", 1.0f, true, ""});
                platform.addComponent<AudioSource>();
                platform.addComponent<PlatformMovement>().splashClips = GameSounds::get().splashes;
            }};
}

void buildStartPlatform(World& world) {
    const float y = PlatformSpawner::kFirstHeight - PlatformSpawner::kStep;
    SceneObject& start = world.createObject("Platform_Start");
    start.setPosition({0.0f, y});
    start.addComponent<BoxCollider>(tuning::kStartPlatformBox);
    SceneObject& visual = world.createObject("Look", &start);
    visual.setLocalPosition({0.0f, -0.1f});
    drawing(visual, "platforms/platform_start", tuning::kStartPlatformSprite, kPlatformOrder);

    // The meadow the climb starts from, left behind as the view rises.
    SceneObject& ground = world.createObject("Meadow");
    ground.setPosition({0.0f, y - 2.6f});
    drawing(ground, "levels/level_1_meadow", {7.5f, 4.6f}, kGroundOrder);
}

// Idle: two slow breaths and a blink in each round of the state.
constexpr float kIdleLength = 3.2f;

// Squashed or stretched by `scale` about its feet, not its middle.
Look onFeet(Vec2 scale) {
    return {{0.0f, (scale.y - 1.0f) * tuning::kPlayerSprite.y * 0.5f}, scale, 0.0f, 1.0f};
}

// The character's looks: breathing and blinking while it waits, a stretch
// with a happy face when it jumps.
void dressPlayer(SceneObject& visual) {
    auto& look = visual.addComponent<AnimLook>();
    LookTimeline idle;
    idle.keys = {{0.0f, onFeet({1.0f, 1.0f}), Ease::InOutSine},
                 {kIdleLength * 0.25f, onFeet({0.98f, 1.035f}), Ease::InOutSine},
                 {kIdleLength * 0.5f, onFeet({1.0f, 1.0f}), Ease::InOutSine},
                 {kIdleLength * 0.75f, onFeet({0.98f, 1.035f}), Ease::InOutSine},
                 {kIdleLength, onFeet({1.0f, 1.0f}), Ease::InOutSine}};
    idle.frameRate = 8.0f;
    idle.frames.assign(24, "characters/character_1");
    idle.frames.push_back("characters/character_1_blink");
    look.setLook("Idle", idle);
    LookTimeline jump;
    jump.keys = {{0.0f, onFeet({0.74f, 1.3f}), Ease::OutBack}, {0.32f, onFeet({1.0f, 1.0f}), Ease::Linear}};
    jump.frames = {"characters/character_1_jump"};
    jump.loopFrames = false;
    look.setLook("Jump", jump);
}

SceneObject& buildPlayer(World& world, const std::vector<Template>& platforms) {
    const float standY = PlatformSpawner::kFirstHeight - PlatformSpawner::kStep +
                         tuning::kStartPlatformBox.y * 0.5f + tuning::kContactGap +
                         tuning::kPlayerBox.y * 0.5f;
    SceneObject& player = world.createObject("Player");
    player.setTag("Player");
    player.setPosition({0.0f, standY});

    SceneObject& visual = world.createObject("Body", &player);
    visual.setLocalPosition(tuning::kPlayerSpriteOffset);
    drawing(visual, "characters/character_1", tuning::kPlayerSprite, kPlayerOrder);
    dressPlayer(visual);

    auto& body = player.addComponent<RigidBody>();
    body.setMass(tuning::kPlayerMass);
    body.setFreezeRotation(true);
    player.addComponent<BoxCollider>(tuning::kPlayerBox);
    auto& animator = player.addComponent<Animator>();
    animator.addState({"Idle", kIdleLength, true, ""});
    animator.addState({"Jump", 0.5f, false, "Idle"});
    animator.addTransition({"jump", "", "Jump"});
    Ref<AudioSource> voice(player.addComponent<AudioSource>());
    animator.onStateEntered = [voice](Animator&, const AnimState& state) {
        if (state.name == "Jump" && voice) voice->playOneShot(GameSounds::get().jump);
    };
    player.addComponent<Controller>();

    for (const char* side : {"Left", "Right"}) {
        SceneObject& area = world.createObject(side, &player);
        const float x = std::string(side) == "Left" ? -tuning::kSideAreaOffset.x : tuning::kSideAreaOffset.x;
        area.setLocalPosition({x, tuning::kSideAreaOffset.y});
        area.addComponent<BoxCollider>(tuning::kSideAreaSize, Vec2{}, true);
    }

    SceneObject& cameraObject = world.createObject("Main Camera", &player);
    cameraObject.setTag("MainCamera");
    cameraObject.setLocalPosition(tuning::kCameraOffset);
    auto& camera = cameraObject.addComponent<Camera>();
    camera.orthographicSize = tuning::kOrthographicSize;
    camera.background = Color::rgb(0x6f86d6);

    SceneObject& sky = world.createObject("Background", &cameraObject);
    drawing(sky, "levels/level_1_background", tuning::kBackgroundSize, kBackgroundOrder);

    SceneObject& spawnerObject = world.createObject("PlatformSpawner", &cameraObject);
    spawnerObject.setLocalPosition(tuning::kSpawnerAreaOffset);
    spawnerObject.addComponent<BoxCollider>(tuning::kSpawnerAreaSize, Vec2{}, true);
    spawnerObject.addComponent<PlatformSpawner>().platfromPrefabs = platforms;
    return player;
}

// The fall detector's area is the view, and travels with it.
void buildFallArea(World& world, SceneObject& cameraObject) {
    const Camera& camera = *cameraObject.getComponent<Camera>();
    SceneObject& area = world.createObject("FallManager", &cameraObject);
    area.setTag("FallManager");
    const float s = camera.orthographicSize;
    area.addComponent<BoxCollider>(Vec2{2.0f * s * camera.aspect, 2.0f * s}, Vec2{}, true);
    area.addComponent<FallManager>();
}

void buildGameScene(World& world) {
    world.clock().fixedDeltaTime = tuning::kFixedDeltaTime;

    // The progress record first, so it is filled before any start step reads it.
    world.createObject("DataManager").addComponent<DataManager>();
    world.createObject("EventManager").addComponent<EventManager>();
    // Survives loads: later copies remove themselves.
    world.createObject("AdsManager").addComponent<AdsManager>();

    SceneObject& music = world.createObject("Music");
    music.setTag("Music");
    music.addComponent<AudioSource>().loop = true;
    world.createObject("Effects", &music).addComponent<AudioSource>();

    buildStartPlatform(world);
    static const std::vector<Template> platforms = {
        driftingPlatform("Platform_Mint", "platforms/platform_mint"),
        driftingPlatform("Platform_Peach", "platforms/platform_peach"),
        driftingPlatform("Platform_Lilac", "platforms/platform_lilac"),
    };
    SceneObject& player = buildPlayer(world, platforms);
    buildFallArea(world, *world.findWithTag("MainCamera"));

    auto& controller = *player.getComponent<Controller>();
    effects::dressController(controller);
    controller.uiManager = &buildHud(world);
    buildNotificationManager(world);
    controller.rateMe = buildRateMe(world);
}

}  // namespace

void registerGameScenes(World& world) {
    world.registerScene("GameScene", buildGameScene);
}

}  // namespace dj
