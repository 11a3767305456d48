#pragma once

#include "app/Options.h"

namespace dj {

class World;

// Registers every scene the runner knows: the engine demo, the gallery and the
// game's. The game's "GameScene" is the default where it is registered, the
// gallery elsewhere.
void registerAllScenes(World& world);
const char* defaultScene(const World& world);

// Runs the game as the options ask: a window in real time, or headless at the
// fixed frame time. Returns the process exit code.
int runApp(const Options& options);

}  // namespace dj
