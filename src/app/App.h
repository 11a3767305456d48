#pragma once

#include <string>

#include "app/Options.h"

namespace dj {

class World;
class Device;
class Log;

// Registers every scene the runner knows: the engine demo, the gallery and the
// game's. The game's "GameScene" is the default where it is registered, the
// gallery elsewhere.
void registerAllScenes(World& world);
const char* defaultScene(const World& world);

// The language the device reports for a --lang value: the language the value
// names (a translation file's code such as "sw" or "cz", a locale such as "sv"
// or "sv_SE.UTF-8", or a name such as "Swedish"), or English. A value that
// names no language, or one without a translation among the device's
// resources, is written to `log`.
std::string languageForChoice(const std::string& choice, const Device& device, Log& log);

// The folder of the packaged resources: the one the options name; else the
// one installed beside the executable (<prefix>/share/driftjump/assets for
// <prefix>/bin/driftjump), if there is one; else the source tree's.
std::string assetsFolder(const Options& options);

// Runs the game as the options ask: a window in real time, or headless at the
// fixed frame time. Returns the process exit code.
int runApp(const Options& options);

}  // namespace dj
