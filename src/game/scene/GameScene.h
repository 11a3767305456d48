#pragma once

namespace dj {

class World;
class GameSession;

// Registers the game's scenes with their build indices. Each build of a scene
// loads `session` into its World first (once for the app: later loads find it
// loaded), so that what the scene is built from is what was saved. `session`
// outlives `world`.
void registerGameScenes(World& world, GameSession& session);

}  // namespace dj
