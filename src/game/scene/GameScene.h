#pragma once

namespace dj {

class World;

// Registers the game's scenes with their build indices.
void registerGameScenes(World& world);

}  // namespace dj
