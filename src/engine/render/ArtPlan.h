#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace dj {

class World;

// Every raster the world's drawings can ask for on a target of `targetSize`
// pixels through its main camera, for RenderBackend::prepareArt: each sprite
// renderer of each object, active or not, and of each template the scene
// preloads (World::preload; an inactive copy is made and removed again), at
// its size now and at the sizes and frames that its animators' looks give it
// in every state, taken 60 times a second, with the turns they are drawn at.
// Sizes at scale 1 come first.
std::vector<ArtSize> planArt(World& world, Vec2 targetSize);

}  // namespace dj
