#pragma once

namespace dj {

class World;
class Camera;
class SceneObject;
struct LevelWorld;

// Dresses the scene as a level world: its backdrop riding with the camera,
// the camera's colour around it, and its ground under the start platform,
// left behind as the view rises.
void dressLevel(World& world, const LevelWorld& level, Camera& camera, const SceneObject& startPlatform);

}  // namespace dj
