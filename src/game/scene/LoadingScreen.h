#pragma once

#include "engine/audio/AudioClip.h"

namespace dj {

class World;
class SceneObject;
class LoadingManager;

// The loading screen of the app's first moments, on a canvas over everything,
// which carries LoadingManager and is to be made first in the scene. Child 0
// is the evening sky, which takes every press; child 1 the splash, whose
// Animator plays its one state "Loading" (1.6 s): the character drops onto a
// shadow and bounces, the game's name springs up under it, a bar fills below
// and "Loading…" breathes, and at its end all of it fades into the sky. The
// splash plays `jingle` (as long as the animation) as it comes alive.
LoadingManager& buildLoadingScreen(World& world, ClipPtr jingle);

// The end transition of a canvas that LoadingManager brings to life: its last
// child, hidden, the loading screen's sky over the whole canvas, which fades
// away in real time when shown (0.6 s), so the game comes out of the sky.
SceneObject& addEndTransition(World& world, SceneObject& canvas);

}  // namespace dj
