#pragma once

#include "game/player/Launch.h"

namespace dj {

class SceneObject;

// The push that typed platforms, spring boards and springs give what lands on
// them: when a contact with `other` begins and its rigid body is not rising,
// a force of (0, force) over one physics step. Physics reports a contact
// after the step that made it, by which time a body that rose into the
// surface from below or the side has been stopped, so a body whose bottom
// lies below the middle of `surface`'s box was rising into it and gets no
// push either. A body that carries a Launch is told it was thrown, and how.
// True when the push was given.
bool pushUp(SceneObject& other, const SceneObject& surface, float force, Launch::Throw kind);

// Rising: faster upward than this, in units a second. The physics leaves a
// body that has just come to rest on a box a hair's breadth either side of
// 0, which is a landing.
inline constexpr float kRising = 1e-3f;

}  // namespace dj
