#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace dj {

class World;
class Camera;
class SceneObject;
struct LevelWorld;

// The level worlds, one object "Level_" k for each of the catalogue, in its
// order: child 0 is the world's backdrop, in the view of the camera at the
// start (LevelSelector hands the chosen one to the player, with whom it then
// rides), child 1 its ground under the start platform, left behind as the view
// rises. The first is stored active and the others inactive.
std::vector<Ref<SceneObject>> buildLevelWorlds(World& world, Camera& camera,
                                               const SceneObject& startPlatform);

// What fills a wide window beside the play column of a level world.
Color borderBeside(const LevelWorld& level);

}  // namespace dj
