#pragma once

#include <array>

#include "engine/core/Math.h"
#include "game/core/Tuning.h"

// The numbers of the world around the climb: typed platforms, pick-ups,
// enemies, the recycler's area, markers, fireworks, decorations and the
// background layers. Chosen together with Tuning.h.
namespace dj::tuning {

// Typed platforms stand on the box the drifting platforms have, drawn from
// the same framing, so a player reads one platform height everywhere.
inline constexpr Vec2 kTypedPlatformBox = kPlatformBox;
inline constexpr Vec2 kTypedPlatformSprite = kPlatformSprite;
inline constexpr Vec2 kTypedPlatformSpriteOffset{0.0f, -0.075f};
// The spring board: a plate over a coil; the plate's top is the box's top,
// and stretched, the plate stands 0.4 higher on a longer coil.
inline constexpr Vec2 kSpringBoardBox{1.4f, 0.3f};
inline constexpr Vec2 kSpringBoardSprite{1.6f, 0.9f};
inline constexpr Vec2 kSpringBoardSpriteOffset{0.0f, -0.22f};
inline constexpr Vec2 kSpringBoardStretchedSprite{1.6f, 1.3f};
inline constexpr Vec2 kSpringBoardStretchedOffset{0.0f, -0.02f};
// The plain spring: a cap on a short coil.
inline constexpr Vec2 kSpringCoilBox{1.0f, 0.3f};
inline constexpr Vec2 kSpringCoilSprite{1.2f, 0.8f};
inline constexpr Vec2 kSpringCoilSpriteOffset{0.0f, -0.17f};

// The typed platforms the scene holds at the start, for the recycler to
// recycle from then on: beside the player's column, one or two steps apart
// up to where the recycler places new ones, so the first of them go by
// within the first few landings. The recycler keeps their number.
enum class TypedKind { Plain, Spring, Coil, Break, ShowHide, Move };
struct TypedPlacement {
    TypedKind kind;
    Vec2 at;
};
inline constexpr std::array<TypedPlacement, 14> kStartTypedPlatforms{{
    {TypedKind::Plain, {-2.2f, -0.6f}},
    {TypedKind::Break, {2.4f, 0.8f}},
    {TypedKind::Spring, {-3.6f, 2.3f}},
    {TypedKind::Plain, {1.9f, 3.7f}},
    {TypedKind::ShowHide, {-1.8f, 5.0f}},
    {TypedKind::Move, {0.0f, 6.4f}},
    {TypedKind::Coil, {3.4f, 7.8f}},
    {TypedKind::Plain, {-4.5f, 9.1f}},
    {TypedKind::Break, {-2.0f, 10.5f}},
    {TypedKind::Plain, {2.6f, 11.9f}},
    {TypedKind::Spring, {4.6f, 13.2f}},
    {TypedKind::Plain, {-3.1f, 14.6f}},
    {TypedKind::Plain, {1.6f, 15.9f}},
    {TypedKind::ShowHide, {-5.0f, 17.3f}},
}};

// The recycler's area, 2 units below the view, right over the platform
// spawner's area and clear of it: a plain typed platform (a "Platform" like
// the drifting ones) reaches the recycler before the spawner's area, which
// would remove it for good. Wide enough for every platform the recycler has
// pushed aside.
inline constexpr Vec2 kRecyclerAreaOffset{0.0f, -7.3f};  // from the camera of a standing player
inline constexpr Vec2 kRecyclerAreaSize{80.0f, 0.6f};

// Pick-ups: a star, and a jetpack lying on a platform, carried beside the
// player with its two flames under its nozzles.
inline constexpr Vec2 kStarPickUpBox{0.6f, 0.6f};
inline constexpr Vec2 kStarPickUpSprite{0.72f, 0.72f};
inline constexpr Vec2 kStarBurstSprite{1.5f, 1.5f};
inline constexpr Vec2 kJetPackBox{0.7f, 0.8f};
inline constexpr Vec2 kJetPackSprite{0.8f, 0.73f};
// Carried, the tanks stand out beside the figure (the jetpack itself sits
// only 0.24 off the player's middle).
inline constexpr Vec2 kJetPackCarriedSprite{0.66f, 0.6f};
inline constexpr Vec2 kJetPackCarriedOffset{0.26f, -0.08f};
inline constexpr Vec2 kFlameSprite{0.28f, 0.6f};
inline constexpr std::array<Vec2, 2> kFlameOffsets{{{0.14f, -0.62f}, {0.4f, -0.62f}}};

// Enemies: a trigger area a little smaller than the drawing, so that what
// touches the player looks like it touches it.
inline constexpr Vec2 kEnemyBox{0.8f, 0.7f};
struct EnemyShape {
    Vec2 sprite;
    float speed;  // units a second
};
inline constexpr std::array<EnemyShape, 3> kEnemyShapes{{
    {{1.2f, 1.2f}, 2.5f},   // the urchin rolls slowly
    {{1.4f, 1.1f}, 3.5f},   // the bat flits
    {{1.35f, 0.9f}, 3.0f},  // the saucer cruises
}};

// A score marker: a dashed line across any view, its caption at the left,
// inside the narrowest view (9:21, 4.3 units wide) as the camera sways.
inline constexpr Vec2 kMarkerLineSprite{9.0f, 0.36f};
inline constexpr Vec2 kMarkerCaptionAt{-1.75f, 0.32f};
inline constexpr float kMarkerCaptionSize = 0.34f;
inline constexpr Vec2 kFireworkSprite{3.2f, 3.2f};

// Decorations carry a small trigger box, for the spawner's area to find.
inline constexpr Vec2 kDecorationBox{0.2f, 0.2f};

// The background layers ride with the camera, and the camera sways a little
// to either side of the player, slowly. Against that sway the nearest layer
// moves back by 60% of it, the next by 40% and the farthest by 20%, while
// the world moves by all of it and the sky by none: the depth shows, and
// nothing moves fast enough to draw the eye from the platforms.
inline constexpr Vec2 kParallaxLayerSize{9.0f, 10.0f};
inline constexpr float kParallaxScale = 0.6f;
inline constexpr float kParallaxReductionFactor = -1.0f / 3.0f;
// Smoothing x frame time reaches 1 at any frame rate up to 1000 a second, so
// a layer takes its whole shift in every frame and the depth does not depend
// on the frame rate; the sway is slow enough to need no easing.
inline constexpr float kParallaxSmoothing = 1000.0f;
inline constexpr float kCameraSwayAmplitude = 0.3f;
inline constexpr float kCameraSwayPeriod = 12.0f;

}  // namespace dj::tuning
