// The game in a web page. The page (web/shell.html) passes its query as
// command-line options; main() opens the save folder's IndexedDB store and,
// once it has loaded (or been refused), the session starts and the browser
// calls frame() once a display frame. Everything the frames use lives in the
// heap's WebHost, as main's stack is gone by then.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/TapPlaces.h"
#include "app/web/WebShare.h"
#include "engine/device/Device.h"
#include "engine/device/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/core/GameSession.h"
#include "game/core/SystemLanguage.h"

namespace dj {
namespace {

// The save file whose every replacement is pushed to IndexedDB (the name the
// game's DataManager gives it).
constexpr const char* kProgressFile = "/GameProgress.dat";

// What a file is: a save renames a new file into place, so the progress
// file's inode changes with every save.
struct FileState {
    bool exists = false;
    ino_t inode = 0;
    time_t time = 0;
    off_t size = 0;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return {};
    return {true, st.st_ino, st.st_mtime, st.st_size};
}

struct WebHost {
    explicit WebHost(Options options) : session(std::move(options)) {}

    AppSession session;
    WebShareService share{session};
    bool starting = false;
    bool ready = false;    // started, and the loop runs
    bool holding = false;  // no frames until the save folder has been read again
    bool awake = false;    // the page asked to keep the screen on
    std::string progressPath;
    FileState progress;  // after the last frame
    // Script time of the frames, for the page's figures.
    double frameMsTotal = 0.0;
    double frameMsWorst = 0.0;
    unsigned long worstFrame = 0;
    unsigned long frames = 0;
    std::string answer;  // the last string handed to the page
};

WebHost* host = nullptr;

// The page's side (web/storage.js, web/shell.html).
EM_JS(void, openStorage, (const char* folder), {
    Module['driftjumpStorage'].open(
        UTF8ToString(folder), function(kept) { Module['_driftjump_start'](kept ? 1 : 0); });
});
EM_JS(void, keepSaves, (), { Module['driftjumpStorage'].sync(); });
EM_JS(void, tellPage, (const char* what), {
    var handler = Module[UTF8ToString(what)];
    if (handler) handler();
});
EM_JS(void, keepScreenOn, (int on), {
    if (Module['keepScreenOn']) Module['keepScreenOn'](!!on);
});
EM_JS(void, tellLanguage, (const char* code), {
    if (Module['onLanguage']) Module['onLanguage'](UTF8ToString(code));
});
EM_JS(void, noteQueryProblem, (const char* text), {
    if (Module['onQueryProblem']) Module['onQueryProblem'](UTF8ToString(text));
});
// SDL's own listener, added with the window, runs first and queues the
// event; the storage hears of it once the game has.
EM_JS(void, pumpWhenHidden, (), {
    document.addEventListener(
        'visibilitychange', function() {
            Module['_driftjump_pump']();
            Module['driftjumpStorage'].changed();
        });
});

// The translation file the game's texts come from ("de", "sw"): its
// language's, or English when the game has no file for it.
std::string languageShown(const Device& device) {
    std::string code(translationCode(systemLanguageFromReport(device.systemLanguage())));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string path = "Translations/" + code;
    return device.readResource(path) || device.readResource(path + ".txt") ? code : "en";
}

// Pushes the save folder to IndexedDB when the progress file has changed.
void syncIfSaved(WebHost& h) {
    const FileState now = stateOf(h.progressPath);
    if (now == h.progress) return;
    h.progress = now;
    keepSaves();
}

// The screen stays on while a run is played: the game asks for it (a sleep
// time-out of never), its clock runs (no pause veil), the start panel has
// gone and the window is not paused. Looked at every few frames; a hidden
// page has none, and the browser lets the screen sleep then by itself.
void keepAwakeWhilePlaying(WebHost& h) {
    if (h.frames % 15 != 0) return;
    World& world = h.session.world();
    const auto* device = dynamic_cast<const BasicDevice*>(&world.device());
    const bool playing = device && device->sleepTimeout() < 0 && !h.session.loop().paused() &&
                         world.clock().timeScale > 0.0f && !namedElement(world, "resumeBtn");
    if (playing == h.awake) return;
    h.awake = playing;
    keepScreenOn(playing ? 1 : 0);
}

void frame(void* arg) {
    WebHost& h = *static_cast<WebHost*>(arg);
    if (h.holding) return;
    const double start = emscripten_get_now();
    const bool going = h.session.loop().frameAt(start / 1000.0);
    syncIfSaved(h);
    keepAwakeWhilePlaying(h);
    const double spent = emscripten_get_now() - start;
    h.frameMsTotal += spent;
    if (spent > h.frameMsWorst) {
        h.frameMsWorst = spent;
        h.worstFrame = h.frames;
    }
    if (h.frames++ == 0) tellPage("onFirstFrame");
    if (!going) {
        emscripten_cancel_main_loop();
        h.session.end(h.session.loop().ok());
        tellPage("onEnd");
    }
}

// The canvas's size in CSS pixels: the window's size in SDL's points. SDL
// then follows the size the page's style gives the canvas, at the screen's
// pixel density.
void windowSizeFromCanvas(Options& options) {
    double width = 0.0, height = 0.0;
    if (emscripten_get_element_css_size("#canvas", &width, &height) == EMSCRIPTEN_RESULT_SUCCESS &&
        width >= 1.0 && height >= 1.0) {
        options.windowWidth = static_cast<int>(width);
        options.windowHeight = static_cast<int>(height);
    }
}

}  // namespace
}  // namespace dj

extern "C" {

// Called by the storage once the save folder has loaded from IndexedDB, or
// IndexedDB has been refused (`kept` 0): the session starts.
EMSCRIPTEN_KEEPALIVE void driftjump_start(int kept) {
    using namespace dj;
    WebHost& h = *host;
    if (h.starting) return;
    h.starting = true;
    if (const int failed = h.session.start()) {
        std::fprintf(stderr, "driftjump: the game did not start (%d)\n", failed);
        tellPage("onEnd");
        return;
    }
    World& world = h.session.world();
    world.setShare(&h.share);
    tellLanguage(languageShown(world.device()).c_str());
    if (!kept) world.log().error("the browser keeps no data for this page: progress will not be kept");
    // The file as it was loaded needs no push.
    h.progressPath = world.device().dataPath() + kProgressFile;
    h.progress = stateOf(h.progressPath);
    // Pause as soon as the page is hidden: its frames stop with it, so the
    // loop would not see the event before the page came back.
    pumpWhenHidden();
    h.ready = true;
    emscripten_set_main_loop_arg(frame, host, 0, 0);
}

// The storage (web/storage.js) holds the frames of a tab that comes to the
// front until it has read the save folder again, which another tab may have
// written meanwhile; then the game takes the folder in (or starts on it).
EMSCRIPTEN_KEEPALIVE void driftjump_hold(int hold) {
    if (dj::host) dj::host->holding = hold != 0;
}

EMSCRIPTEN_KEEPALIVE void driftjump_reread() {
    using namespace dj;
    WebHost& h = *host;
    h.holding = false;
    if (!h.starting) {
        driftjump_start(1);
        return;
    }
    if (!h.ready) return;
    World& world = h.session.world();
    if (GameSession* game = GameSession::of(world)) game->reloadFolder(world);
    // What was just read needs no push.
    h.progress = stateOf(h.progressPath);
}

EMSCRIPTEN_KEEPALIVE void driftjump_pump() {
    if (!dj::host || !dj::host->ready) return;
    dj::host->session.loop().pumpEvents();
    dj::syncIfSaved(*dj::host);
    // Paused: the screen may sleep.
    if (dj::host->session.loop().paused() && dj::host->awake) {
        dj::host->awake = false;
        dj::keepScreenOn(0);
    }
}

// The session summary's JSON line, with the frames' script time added.
EMSCRIPTEN_KEEPALIVE const char* driftjump_summary() {
    using namespace dj;
    if (!host || !host->ready) return "{}";
    WebHost& h = *host;
    std::string json = h.session.summaryJson();
    char extra[160];
    std::snprintf(extra, sizeof extra,
                  "\"scriptMsMean\":%.3f,\"scriptMsWorst\":%.3f,\"scriptMsWorstFrame\":%lu,\"paused\":%s,",
                  h.frames ? h.frameMsTotal / static_cast<double>(h.frames) : 0.0, h.frameMsWorst,
                  h.worstFrame, h.session.loop().paused() ? "true" : "false");
    if (!json.empty() && json.front() == '{') json.insert(1, extra);
    h.answer = std::move(json);
    return h.answer.c_str();
}

// The middle of a UI element (a name as --taps takes it, "resumeBtn") in
// canvas pixels, as "X Y"; empty when it is not on the screen.
EMSCRIPTEN_KEEPALIVE const char* driftjump_element(const char* name) {
    using namespace dj;
    if (!host || !host->ready) return "";
    SceneObject* element = namedElement(host->session.world(), name);
    if (!element) return "";
    const Vec2 at = elementCentre(*element);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(at.x), static_cast<double>(at.y));
    host->answer = text;
    return host->answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    using namespace dj;
    // The page passes its query's parameters, "name=value" each.
    // A bad one keeps its option's default and is named on the page.
    QueryOptions query = optionsFromQuery({argv + std::min(argc, 1), argv + argc});
    Options options = std::move(query.options);
    for (const std::string& problem : query.problems) {
        std::fprintf(stderr, "driftjump: the page's address: %s\n", problem.c_str());
        noteQueryProblem(problem.c_str());
    }
    // The page's own files: the assets and fonts packed into driftjump.data.
    options.assetsDir = "/assets";
    options.fontsDir = "/fonts";
    options.headless = false;
    windowSizeFromCanvas(options);
    host = new WebHost(std::move(options));
    // The folder the desktop's device saves in (SDL's preference folder),
    // kept in IndexedDB.
    std::string folder = "/libsdl/Driftjump/Driftjump/";
    if (char* pref = SDL_GetPrefPath("Driftjump", "Driftjump")) {
        folder = pref;
        SDL_free(pref);
    }
    openStorage(folder.c_str());
    return 0;
}
