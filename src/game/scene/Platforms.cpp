/*
 * Makes the start platform at once as an object in the world, and a template for each drifting
 * platform in the level's art. Both kinds keep the collider on the platform and the picture on a
 * child, so the picture can be offset without moving the box. On a drifting platform the Animator
 * moves the children by name, while PlatformMovement holds the splash sounds.
 */
#include "game/scene/Platforms.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "game/art/GameSounds.h"
#include "game/core/DrawOrder.h"
#include "game/core/Tuning.h"
#include "game/scene/Catalogue.h"
#include "game/scene/Drawing.h"
#include "game/scene/LookKeys.h"
#include "game/world/LeaveBelowView.h"
#include "game/world/PlatformMovement.h"

namespace dj {

namespace {

// The drawing of a drifting platform on a child, "Look", and on another,
// "SplashBurst", the burst of droplets it throws when it is landed on.
void dressPlatform(SceneObject& platform, const std::string& sprite, const std::string& splash) {
    World& world = platform.world();
    // The names "Look" and "SplashBurst" are the paths used in animatePlatform, so they must be
    // changed in both places.
    SceneObject& visual = world.createObject("Look", &platform);
    visual.setLocalPosition(tuning::kPlatformSpriteOffset);
    drawing(visual, sprite, tuning::kPlatformSprite, order::kPlatform);
    SceneObject& burst = world.createObject("SplashBurst", &platform);
    burst.setLocalPosition(tuning::kSplashOffset);
    drawing(burst, splash, tuning::kSplashSprite, order::kSplash);
}

// A drifting platform's states: a slow bob while it drifts; when it is landed
// on ("Splash"), a dip and spring back with the burst of droplets; then rest.
// The burst shows only in the splash.
void animatePlatform(Animator& animator) {
    using looks::key;
    // A single key at zero alpha. The burst object stays active all the time, so each state that
    // should not show it needs this track.
    const LookTimeline hidden{{key(0.0f, {}, 1.0f, 0.0f, Ease::InOutSine)}};
    animator.addState(looks::looping("Drift", {{"Look",
                                                {{key(0.0f, {}, 1.0f, 1.0f, Ease::InOutSine),
                                                  key(0.6f, {0.0f, 0.05f}, 1.0f, 1.0f, Ease::InOutSine),
                                                  key(1.2f, {}, 1.0f, 1.0f, Ease::InOutSine)}}},
                                               {"SplashBurst", hidden}}));
    // The picture starts already pressed down by 0.06 and flattened to 0.82, sinks to 0.13 by 0.1
    // s and is back in its plain pose at 0.45 s. It has to end there, because "Rest" has no track
    // for "Look" that would bring it back. The burst fades out over the same 0.45 s.
    animator.addState(looks::then("Splash", "Rest",
                                  {{"Look",
                                    {{key(0.0f, {0.0f, -0.06f}, {1.14f, 0.82f}, 1.0f, Ease::OutQuad),
                                      key(0.1f, {0.0f, -0.13f}, {1.06f, 0.92f}, 1.0f, Ease::OutBack),
                                      key(0.45f, {}, 1.0f, 1.0f, Ease::InOutSine)}}},
                                   {"SplashBurst",
                                    {{key(0.0f, {0.0f, -0.15f}, {0.55f, 0.4f}, 1.0f, Ease::OutQuad),
                                      key(0.45f, {0.0f, 0.1f}, {1.25f, 1.2f}, 0.0f, Ease::InOutSine)}}}}));
    animator.addState(looks::looping("Rest", {{"SplashBurst", hidden}}));
}

Template driftingPlatform(const PlatformArt& art, const std::string& splash,
                          const std::vector<ClipPtr>& splashes) {
    // The sprite, the splash and the list of clips are copied into the function, so it does not
    // refer back to the arguments.
    return {art.name, [sprite = art.sprite, splash, splashes](SceneObject& platform) {
                dressPlatform(platform, sprite, splash);
                platform.addComponent<BoxCollider>(tuning::kPlatformBox);
                // A kinematic body is moved by code, not by gravity or by what lands on it.
                platform.addComponent<RigidBody>().setBodyType(BodyType::Kinematic);
                animatePlatform(platform.addComponent<Animator>());
                // Left without a clip; the splash clips go to PlatformMovement below.
                platform.addComponent<AudioSource>();
                platform.addComponent<LeaveBelowView>();
                // Last: it may put the platform to rest once the others have started.
                platform.addComponent<PlatformMovement>().splashClips = splashes;
            }};
}

// It gets no body, Animator or PlatformMovement, so it neither drifts nor splashes, but it has
// LeaveBelowView like the others.
SceneObject& startPlatform(World& world, const LevelWorld& level) {
    SceneObject& start = world.createObject("Platform_Start");
    start.setPosition({0.0f, tuning::kStartPlatformHeight});
    start.addComponent<BoxCollider>(tuning::kStartPlatformBox);
    start.addComponent<LeaveBelowView>();
    SceneObject& visual = world.createObject("Look", &start);
    visual.setLocalPosition(tuning::kStartPlatformSpriteOffset);
    drawing(visual, level.startPlatform, tuning::kStartPlatformSprite, order::kPlatform);
    return start;
}

}  // namespace

Platforms buildPlatforms(World& world, const LevelWorld& level, const GameSounds& sounds) {
    // The drifting list starts empty and stays so if the level has no platform art; otherwise it
    // keeps the order of that art.
    Platforms platforms{startPlatform(world, level), {}};
    for (const PlatformArt& art : level.platforms)
        platforms.drifting.push_back(driftingPlatform(art, level.splash, sounds.splashes));
    return platforms;
}

}  // namespace dj
