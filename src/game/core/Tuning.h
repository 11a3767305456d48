#pragma once

#include "engine/core/Math.h"

// The numbers that make "GameScene" play: the physics step, the platform step,
// the player's body and side areas, platform shapes and the view. Chosen
// together, see the notes. The components that share one read it from here.
namespace dj::tuning {

// One physics step per 60 Hz frame: smoother than 0.02 s and no beat between
// steps and frames.
inline constexpr float kFixedDeltaTime = 1.0f / 60.0f;

// One step of the climb: each drifting platform stands this much higher than
// the one before, from the first one's height, and a score marker stands this
// much higher per point. The start platform stands one step below the first.
inline constexpr float kStep = 1.82f;
inline constexpr float kFirstPlatformHeight = -3.58f;
inline constexpr float kStartPlatformHeight = kFirstPlatformHeight - kStep;

// The screen shape the game is laid out for, 9:16 (width / height): the aspect
// ratio the display reports until it knows the camera's, and the one at which
// drifting platforms have their plain speed.
inline constexpr float kReferenceAspect = 9.0f / 16.0f;
// The widest shape it is played in, a 3:4 tablet's: a wider window shows the
// game in an upright column of this shape, centred, with borders beside it.
inline constexpr float kWidestAspect = 3.0f / 4.0f;

// The jump is a plain force of 500 over one step, so its speed is
// 500 * dt / mass = 15.15 units per second. At gravity 9.81 x 5 the feet rise
// about 2.2 units: clear of the next platform's top 1.82 above with 0.4 to
// spare, and the head (0.9 higher) stays under the platform after that.
inline constexpr float kPlayerMass = 0.55f;
inline constexpr Vec2 kPlayerBox{0.8f, 0.9f};
inline constexpr Vec2 kPlayerSprite{1.25f, 1.25f};
inline constexpr Vec2 kPlayerSpriteOffset{0.0f, 0.14f};
inline constexpr Vec2 kPlayerAura{2.2f, 2.2f};  // the glow it stands in

// Side areas "Left" and "Right": thin, reaching 0.25 beyond the box (twice a
// platform's travel in one frame), from 0.2 above the feet to the top of the
// head. A landing sinks far less than 0.2 into its platform, so it never meets
// them; a platform that slides in any higher than that always does.
inline constexpr Vec2 kSideAreaSize{0.3f, 0.7f};
inline constexpr Vec2 kSideAreaOffset{0.5f, 0.1f};  // x mirrored for "Left"

// Box2D keeps resting boxes this far apart (two skins of 0.01 less its linear
// slop of 0.005); a player placed this high above a platform already stands.
inline constexpr float kContactGap = 0.015f;

// Drifting platforms: the box the player stands on, its drawing and the burst
// of its splash.
inline constexpr Vec2 kPlatformBox{1.6f, 0.36f};
inline constexpr Vec2 kPlatformSprite{1.9f, 0.75f};
inline constexpr Vec2 kPlatformSpriteOffset{0.0f, -0.08f};
inline constexpr Vec2 kSplashSprite{2.4f, 1.1f};
inline constexpr Vec2 kSplashOffset{0.0f, 0.42f};

// The still platform the run starts on, one step below the spawner's first,
// and the ground under it.
inline constexpr Vec2 kStartPlatformBox{2.2f, 0.36f};
inline constexpr Vec2 kStartPlatformSprite{2.6f, 0.8f};
inline constexpr Vec2 kStartPlatformSpriteOffset{0.0f, -0.1f};
// As wide as the widest view with the camera's sway (below).
inline constexpr Vec2 kGroundSprite{8.4f, 4.6f};
inline constexpr Vec2 kGroundOffset{0.0f, -2.6f};  // from the start platform

// The view: the camera rides on the player, 1.5 above it, so the player stands
// in the lower third with three steps of platforms visible above and two below.
inline constexpr float kOrthographicSize = 5.0f;
inline constexpr Vec2 kCameraOffset{0.0f, 1.5f};
// The backdrop, drawn 3:4 like its art, covers the widest view (7.5 units at
// 3:4) with the camera's sway to either side (WorldTuning.h).
inline constexpr Vec2 kBackgroundSize{8.4f, 11.2f};

// The spawner's trigger area, below the view. Its top lies 2.7 units under
// the view's bottom edge, right under the recycler's area (WorldTuning.h):
// the platform the player jumps from stays clear of it even at the top of a
// jump, and a drifting platform has left the scene long before it could get
// there.
inline constexpr Vec2 kSpawnerAreaOffset{0.0f, -8.7f};  // from the camera of a standing player
inline constexpr Vec2 kSpawnerAreaSize{30.0f, 2.0f};

// A drifting platform this far above the view's top edge (far beyond every
// jump) is out of reach and rests until the view comes nearer: a run stood
// still for long keeps about as few platforms moving as one that climbs.
// Measured from the view, not from the spawner's area, which stays below
// while the player flies.
inline constexpr float kDriftRestAboveView = 2.0f;

}  // namespace dj::tuning
