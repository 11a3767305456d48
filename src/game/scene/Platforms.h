#pragma once

#include <vector>

#include "engine/scene/Template.h"

namespace dj {

class World;
class SceneObject;
struct GameSounds;
struct LevelWorld;

// What the player stands on, in a level world's art: the still platform the
// run starts on, and a template of a drifting platform for each of the
// world's platforms. A drifting platform's Animator drifts until "Splash",
// then rests.
struct Platforms {
    SceneObject& start;
    std::vector<Template> drifting;
};
Platforms buildPlatforms(World& world, const LevelWorld& level, const GameSounds& sounds);

}  // namespace dj
