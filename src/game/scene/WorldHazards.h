#pragma once

#include <vector>

#include "engine/scene/Ref.h"

namespace dj {

class World;
class SceneObject;
class Destroy;
struct GameSounds;

// What the world throws at the climb beside the drifting platforms: the
// recycler "Recycler" below the view with its templates of typed platforms,
// enemies and pick-ups, the typed platforms the scene holds at the start,
// and the player's Launch, by which a throw passes through the platforms on
// its way. The recycler's area and the platform spawner's `spawnerArea` ride
// on "BelowView", which follows the bottom of the view as the player climbs
// from platform to platform but stays while a jump or a throw is in the air.
//
// How a typed platform meets a player who climbs by the drifting ones: the
// typed platforms stand still (a sliding one slides at its own height), and
// the player only goes up and down, so the climb meets a typed platform
// when it stands in the player's column. From below it is no obstacle: the
// jump goes through it. From above it is a landing, and it throws the player
// up several steps (a spring board or a spring, about eight); the throw
// passes every platform on its way and comes down on the first one under the
// player's feet, where the climb goes on, and no fall or enemy ends the run
// while it lasts. Typed platforms beside the column are scenery the player
// passes, and the pick-ups on them are out of reach.
struct WorldHazards {
    Destroy& recycler;
    SceneObject& belowView;  // the root the recycler's and the spawner's areas ride on
    std::vector<Ref<SceneObject>> startPlatforms;
};
WorldHazards buildWorldHazards(World& world, SceneObject& player, SceneObject& spawnerArea,
                               const GameSounds& sounds);

}  // namespace dj
