#pragma once

namespace dj {

class World;
class Camera;
class Parallax;
struct LevelWorld;

// The level world's background layers behind the world, riding with the
// camera between its backdrop and the ground, the Parallax that shifts them
// against the camera's sideways movement (nearest first), and the camera's
// slow sway that gives it some. A world without layers of its own gets soft
// shapes tinted with its sky.
Parallax& buildParallax(World& world, const LevelWorld& level, Camera& camera);

}  // namespace dj
