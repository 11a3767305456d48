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
// its size now with each frame its animators' looks show, at the turn it is
// drawn at; `throughLooks` adds the sizes those looks give it in every state,
// taken 60 times a second (a backend that draws another size while it makes
// the right one needs only the first). The discs that rounded corners are cut
// from come too, the small ones all. Sizes at scale 1 come first.
std::vector<ArtSize> planArt(World& world, Vec2 targetSize, bool throughLooks = false);

}  // namespace dj
