#pragma once

#include "engine/scene/Template.h"

namespace dj {

struct GameSounds;

// The templates of the self-pushing platforms, each passable from below for
// the player (OneWayPlatform) and told apart by shape as well as colour:
// - "Platform_Bounce": a domed cushion, Bounce of kind Bounce;
// - "ShowHidePlatform": four tiles with a dashed rim, kind ShowHide;
// - "BreakPlatform": a biscuit with a zigzag underside, kind Breaks; its
//   Animator (disabled) breaks it in two halves that fall apart, with a crack;
// - "MovePlatform": an arrow-ended slab, kind Move;
// - "SpringPlatform": a plate on a coil, BigBounce; child 0 the spring at rest,
//   child 1 (hidden) the spring stretched, with a boing;
// - "SpringCoilPlatform": a cap on a short coil, Spring.
struct TypedPlatformTemplates {
    Template plain;
    Template showHide;
    Template breaks;
    Template move;
    Template springBoard;
    Template springCoil;
};
TypedPlatformTemplates buildTypedPlatforms(const GameSounds& sounds);

}  // namespace dj
