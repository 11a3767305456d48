/*
 * Describes the special platforms as templates, each a name with a function that fits out an
 * object handed to it. Each function gives the object its drawing, a solid box, a one-way pass and
 * the component that rules its behaviour; the breaking platform and the spring board also get a
 * sound and an animation. Sounds are taken into the functions as the templates are built, so the
 * GameSounds passed in is not read again when a platform is made.
 */
#include "game/scene/TypedPlatforms.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/art/GameSounds.h"
#include "game/core/DrawOrder.h"
#include "game/scene/Drawing.h"
#include "game/scene/LookKeys.h"
#include "game/scene/WorldArt.h"
#include "game/scene/WorldTuning.h"
#include "game/world/BigBounce.h"
#include "game/world/Bounce.h"
#include "game/world/OneWayPlatform.h"
#include "game/world/Spring.h"

namespace dj {

namespace {

using looks::key;
using Kind = Bounce::PlatformType;

// The platform's own drawing, its solid box and its way through from below.
void platformBody(SceneObject& platform, const char* sprite, Vec2 box) {
    // The sprite is on the platform itself, drawn from the box's framing.
    auto& look = drawing(platform, sprite, tuning::kTypedPlatformSprite, order::kTypedPlatform);
    // Shifts the picture only; the box keeps its own place on the platform.
    look.look.offset = tuning::kTypedPlatformSpriteOffset;
    platform.addComponent<BoxCollider>(box);
    platform.addComponent<OneWayPlatform>();
}

// Serves the kinds that differ only in picture and Bounce type. The function keeps the sprite's
// pointer, not a copy of its characters, so the name must live as long as the template.
Template typed(const char* name, const char* sprite, Kind kind) {
    return {name, [sprite, kind](SceneObject& platform) {
                platformBody(platform, sprite, tuning::kTypedPlatformBox);
                platform.addComponent<Bounce>(kind);
            }};
}

// The two halves lie exactly over the whole, so nothing shows of them until
// the whole goes; then they tip and fall apart, and a puff of crumbs goes up.
Template breaking(const GameSounds& sounds) {
    return {"BreakPlatform", [crack = sounds.platformBreak](SceneObject& platform) {
                World& world = platform.world();
                platformBody(platform, art::kTypedPlatforms.breaks, tuning::kTypedPlatformBox);
                platform.addComponent<Bounce>(Kind::Breaks);
                platform.addComponent<AudioSource>().clip = crack;
                // These names are also the ones the "Break" state below uses for its tracks;
                // rename a half in both places.
                for (const char* half : {"HalfLeft", "HalfRight"}) {
                    SceneObject& piece = world.createObject(half, &platform);
                    // The whole is shifted by its look's offset and the halves by their position,
                    // with the same value; that is what makes them coincide.
                    piece.setLocalPosition(tuning::kTypedPlatformSpriteOffset);
                    // The name is made a std::string because comparing two plain character
                    // pointers would compare addresses, not letters.
                    drawing(piece,
                            std::string(half) == "HalfLeft" ? art::kTypedPlatforms.breakLeft
                                                            : art::kTypedPlatforms.breakRight,
                            tuning::kTypedPlatformSprite, order::kTypedPlatform);
                }
                auto& animator = platform.addComponent<Animator>();
                // The two tracks mirror each other: by 0.12 s the halves stand 0.12 to either
                // side, by 0.6 s they are 0.45 out and 1.4 down, turned opposite ways. A change to
                // one side needs the same change with the sign turned on the other.
                animator.addState(looks::once(
                    "Break", {{"HalfLeft",
                               {{key(0.0f, {}, 1.0f, 1.0f, Ease::OutQuad),
                                 key(0.12f, {-0.12f, -0.05f}, 1.0f, 1.0f, Ease::InQuad, 8.0f),
                                 key(0.6f, {-0.45f, -1.4f}, 0.9f, 0.0f, Ease::Linear, 35.0f)}}},
                              {"HalfRight",
                               {{key(0.0f, {}, 1.0f, 1.0f, Ease::OutQuad),
                                 key(0.12f, {0.12f, -0.05f}, 1.0f, 1.0f, Ease::InQuad, -8.0f),
                                 key(0.6f, {0.45f, -1.4f}, 0.9f, 0.0f, Ease::Linear, -35.0f)}}}}));
                // Left disabled, so a new platform stands whole and the halves begin to fall only
                // once the animator is enabled.
                animator.setEnabled(false);
            }};
}

// The board at rest, and stretched with its plate higher, for 0.3 s.
Template springBoard(const GameSounds& sounds) {
    // The two looks are separate children, while the box, the one-way pass, the sound and
    // BigBounce sit on the board itself. Swapping the drawings therefore leaves what the player
    // lands on unchanged.
    return {"SpringPlatform", [boing = sounds.spring](SceneObject& board) {
                World& world = board.world();
                SceneObject& rest = world.createObject("Rest", &board);
                rest.setLocalPosition(tuning::kSpringBoardSpriteOffset);
                drawing(rest, art::kTypedPlatforms.springBoard, tuning::kSpringBoardSprite,
                        order::kTypedPlatform);
                SceneObject& stretched = world.createObject("Stretched", &board);
                stretched.setLocalPosition(tuning::kSpringBoardStretchedOffset);
                drawing(stretched, art::kTypedPlatforms.springBoardStretched,
                        tuning::kSpringBoardStretchedSprite, order::kTypedPlatform);
                // The animator belongs to the stretched child, not to the board, so it is switched
                // off and on together with that drawing.
                stretched.addComponent<Animator>().addState(
                    looks::once("Boing", {{"",
                                           {{key(0.0f, {}, {1.08f, 0.9f}, 1.0f, Ease::OutBack),
                                             key(0.12f, {}, {0.96f, 1.05f}, 1.0f, Ease::InOutSine),
                                             key(0.3f, {}, 1.0f, 1.0f, Ease::Linear)}}}}));
                // A new board shows only its resting look; with both children active the two
                // drawings would lie over each other.
                stretched.setActive(false);
                board.addComponent<BoxCollider>(tuning::kSpringBoardBox);
                board.addComponent<OneWayPlatform>();
                board.addComponent<AudioSource>().clip = boing;
                board.addComponent<BigBounce>();
            }};
}

// Has a single drawing and its own sprite and box sizes, so it repeats the steps of platformBody
// with those values. It takes no sounds because it carries no audio source.
Template springCoil() {
    return {"SpringCoilPlatform", [](SceneObject& spring) {
                auto& look = drawing(spring, art::kTypedPlatforms.springCoil, tuning::kSpringCoilSprite,
                                     order::kTypedPlatform);
                look.look.offset = tuning::kSpringCoilSpriteOffset;
                spring.addComponent<BoxCollider>(tuning::kSpringCoilBox);
                spring.addComponent<OneWayPlatform>();
                spring.addComponent<Spring>();
            }};
}

}  // namespace

TypedPlatformTemplates buildTypedPlatforms(const GameSounds& sounds) {
    // The values fill the result by position, and all six are of the same type, so two of them
    // swapped would still compile and give the wrong platform under a field's name.
    return {typed("Platform_Bounce", art::kTypedPlatforms.bounce, Kind::Bounce),
            typed("ShowHidePlatform", art::kTypedPlatforms.showHide, Kind::ShowHide),
            breaking(sounds),
            typed("MovePlatform", art::kTypedPlatforms.move, Kind::Move),
            springBoard(sounds),
            springCoil()};
}

}  // namespace dj
