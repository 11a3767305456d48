/*
 * Describes the star and the jetpack as templates, each a function that furnishes the object it is
 * given. The trigger box, the sound and the PickUp go on the object itself, and the looks go on
 * its children. The look at rest is made first and the look after picking up second, so their
 * child indexes depend on the order of creation.
 */
#include "game/scene/PickUps.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/art/GameSounds.h"
#include "game/core/DrawOrder.h"
#include "game/player/PickUp.h"
#include "game/scene/Drawing.h"
#include "game/scene/LookKeys.h"
#include "game/scene/WorldArt.h"
#include "game/scene/WorldTuning.h"

namespace dj {

namespace {

using looks::key;

// A slow float up and down with a glint, so a pick-up catches the eye.
void bob(SceneObject& object, float period) {
    // The empty path animates the object itself, here a picture below the pick-up, so the trigger
    // box on the parent does not bob. The first and last keys are equal, so the loop closes
    // without a jump; with a period of 1.2 the top comes at 0.6 s.
    object.addComponent<Animator>().addState(
        looks::looping("Bob", {{"",
                                {{key(0.0f, {}, 1.0f, 1.0f, Ease::InOutSine),
                                  key(period * 0.5f, {0.0f, 0.08f}, 1.06f, 1.0f, Ease::InOutSine),
                                  key(period, {}, 1.0f, 1.0f, Ease::InOutSine)}}}}));
}

Template star(const GameSounds& sounds) {
    // The clip pointer is captured by value, so the function does not need `sounds` once the
    // template is made.
    return {"Star", [chime = sounds.starPicked](SceneObject& star) {
                World& world = star.world();
                star.addComponent<BoxCollider>(tuning::kStarPickUpBox, Vec2{}, true);
                star.addComponent<AudioSource>().clip = chime;
                star.addComponent<PickUp>(PickUp::PickUpType::StarRegular);

                SceneObject& picture = world.createObject("Picture", &star);
                drawing(picture, art::kPickUps.star, tuning::kStarPickUpSprite, order::kPickUp);
                bob(picture, 1.2f);

                SceneObject& collect = world.createObject("Collect", &star);
                drawing(world.createObject("Burst", &collect), art::kPickUps.starBurst,
                        tuning::kStarBurstSprite, order::kPickUp);
                // One step above the burst, so the star is drawn over its sparkles.
                drawing(world.createObject("Star", &collect), art::kPickUps.star, tuning::kStarPickUpSprite,
                        order::kPickUp + 1);
                // The paths are the names of the children made above and must change with them.
                // Both tracks reach zero alpha at 0.5 s, so neither picture is still visible when
                // the state ends.
                collect.addComponent<Animator>().addState(
                    looks::once("Collected", {{"Star",
                                               {{key(0.0f, {}, 1.0f, 1.0f, Ease::OutBack),
                                                 key(0.18f, {0.0f, 0.3f}, 1.5f, 1.0f, Ease::InQuad),
                                                 key(0.5f, {0.0f, 0.9f}, 0.4f, 0.0f, Ease::Linear)}}},
                                              {"Burst",
                                               {{key(0.0f, {}, 0.3f, 1.0f, Ease::OutQuad),
                                                 key(0.5f, {0.0f, 0.2f}, 1.2f, 0.0f, Ease::Linear)}}}}));
                // Hidden once it is fully built; the picture above stays active.
                collect.setActive(false);
            }};
}

// A flame that flickers; it shows only once the flight starts.
void flame(SceneObject& carried, const char* name, Vec2 at, float phase) {
    World& world = carried.world();
    SceneObject& fire = world.createObject(name, &carried);
    fire.setLocalPosition(at);
    drawing(fire, art::kPickUps.flame, tuning::kFlameSprite, order::kJetPackFlame);
    // `phase` is no shift in time: it adds to the height at the loop's two ends. With 0 the flame
    // stretches between 0.85 and 1.25, with 0.1 between 0.95 and 1.25, both in the same 0.12 s.
    fire.addComponent<Animator>().addState(looks::looping(
        "Flicker", {{"",
                     {{key(0.0f, {0.0f, 0.02f}, {1.0f, 0.85f + phase}, 1.0f, Ease::InOutSine),
                       key(0.06f, {0.0f, -0.04f}, {0.9f, 1.25f}, 0.9f, Ease::InOutSine),
                       key(0.12f, {0.0f, 0.02f}, {1.0f, 0.85f + phase}, 1.0f, Ease::InOutSine)}}}}));
    // Hidden separately from its parent, so showing the carried jetpack does not light the flames.
    fire.setActive(false);
}

Template jetPack(const GameSounds& sounds) {
    return {"JetPack", [roar = sounds.jetpack](SceneObject& pack) {
                World& world = pack.world();
                pack.addComponent<BoxCollider>(tuning::kJetPackBox, Vec2{}, true);
                pack.addComponent<AudioSource>().clip = roar;
                pack.addComponent<PickUp>(PickUp::PickUpType::JetPack);

                // Made before the carried jetpack, which keeps it at child 0.
                SceneObject& lying = world.createObject("Lying", &pack);
                drawing(lying, art::kPickUps.jetpack, tuning::kJetPackSprite, order::kPickUp);
                bob(lying, 1.4f);

                SceneObject& carried = world.createObject("Carried", &pack);
                SceneObject& tanks = world.createObject("Tanks", &carried);
                tanks.setLocalPosition(tuning::kJetPackCarriedOffset);
                drawing(tanks, art::kPickUps.jetpack, tuning::kJetPackCarriedSprite, order::kJetPackCarried);
                flame(carried, "FlameLeft", tuning::kFlameOffsets[0], 0.0f);
                flame(carried, "FlameRight", tuning::kFlameOffsets[1], 0.1f);
                // The flames are children 0 and 1 of the carried jetpack: the
                // tanks go after them.
                tanks.setSiblingIndex(2);
                carried.setActive(false);
            }};
}

}  // namespace

PickUpTemplates buildPickUps(const GameSounds& sounds) {
    // The order follows the struct's fields: star, then jetpack.
    return {star(sounds), jetPack(sounds)};
}

}  // namespace dj
