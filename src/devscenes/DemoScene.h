#pragma once

namespace dj {

class World;

// A small scene of the engine alone: boxes dropping onto a floor and a routine
// that keeps time. The runner plays it when no other scene is asked for.
void registerDemoScene(World& world);

}  // namespace dj
