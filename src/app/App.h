#pragma once

#include <string>

#include "app/Options.h"

namespace dj {

class World;

// Registers every scene the runner knows: the engine demo, the gallery and the
// game's. The game's "GameScene", once it exists, is the default; until then the
// gallery is.
void registerAllScenes(World& world);
const char* defaultScene(const World& world);

// The folder of the packaged resources: the one the options name; else the
// one installed beside the executable (<prefix>/share/driftjump/assets for
// <prefix>/bin/driftjump), if there is one; else the source tree's.
std::string assetsFolder(const Options& options);

// Runs the game as the options ask: a window in real time, or headless at the
// fixed frame time. Returns the process exit code.
int runApp(const Options& options);

}  // namespace dj
