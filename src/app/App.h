#pragma once

#include <memory>
#include <string>

#include "app/Options.h"

namespace dj {

class World;
class Device;
class Log;
class GameSession;

// Registers every scene the runner knows: the engine demo, the gallery and the
// game's, which play over `session`. The game's "GameScene" is the default
// where it is registered, the gallery elsewhere.
void registerAllScenes(World& world, GameSession& session);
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

class FrameLoop;
class RenderBackend;

// Everything a run of the app holds, from SDL to the frame loop, made in
// start() and kept together, so that a host that calls back once a frame (a
// browser) can keep it between frames.
class AppSession {
  public:
    explicit AppSession(Options options);
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    // Starts SDL, opens the window (or the offscreen target), loads the
    // scene and sets the loop up. 0 when the loop is ready to run; otherwise
    // the process exit code, with the reason on stderr.
    int start();
    const Options& options() const { return options_; }
    FrameLoop& loop();
    World& world();
    // A target of this size to draw a picture on, away from the screen, with
    // the game's art and fonts (a shared picture); null before start().
    std::unique_ptr<RenderBackend> pictureTarget(int width, int height);
    // The session summary's line of JSON.
    std::string summaryJson();
    // Prints the summary if the options ask for it; the process exit code for
    // a loop that ended `ok`.
    int end(bool ok);

  private:
    struct Parts;
    Options options_;
    std::unique_ptr<Parts> parts_;
};

// Runs the game as the options ask: a window in real time, or headless at the
// fixed frame time. Returns the process exit code.
int runApp(const Options& options);

}  // namespace dj
