#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "engine/core/Math.h"

namespace dj {

// A scripted tap: the frame it lands on, and where it presses: in the middle
// of the screen, at a point of the 1080 x 1920 reference canvas (from its top
// left, y down, as in a screenshot of that size), or on a named UI element.
struct ScriptedTap {
    double frame = 0.0;
    std::optional<Vec2> at;  // reference canvas pixels
    std::string element;     // a UI element's name, or a field of DefeatManager
    bool operator==(const ScriptedTap&) const = default;
};

// What the command line asks of a run.
struct Options {
    bool headless = false;
    long frames = -1;  // -1: until the window closes
    double fixedDt = 1.0 / 60.0;
    unsigned long long seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string assetsDir;
    std::string language;
    std::string scene;
    std::vector<ScriptedTap> taps;
    bool summary = false;
    int windowWidth = 540;
    int windowHeight = 960;
    // Pixels that notches and rounded corners take at the left, top, right
    // and bottom, for trying a phone's safe area on the desktop.
    std::array<int, 4> safeInsets{};
    bool fullscreen = false;
    bool vsync = true;
    double fpsCap = 60.0;           // frames per second when vsync is off
    std::string screenshot;         // PNG of the last frame (frame --frames)
    std::string uiTree;             // JSON of what that frame shows of the UI
    std::string fontsDir;           // replaces the fonts' installed folders
    bool autoplay = false;          // a bot plays, through the same input as a finger
    double autoplayMiss = 0.0;      // share of the bot's taps it mistimes on purpose
    double autoplayJitterMs = 0.0;  // standard deviation of the error of each of its taps
    long runs = -1;                 // stop once this many runs have ended; -1: no limit
    std::string adsMode = "ok";     // the local ad service: ok, never, fail or skip
    double adsReadyAfter = 1.5;     // seconds until its placements are ready
    std::string reviewMode = "ok";  // the local review service: ok or error
    bool rateMe = false;            // open the rate prompt once the scene has started
    std::string record;             // write the session's recording here at its end
    std::string replay;             // play this recording back instead of a new session
    bool daily = false;             // today's climb (or --date's) instead of a normal run
    std::string date;               // YYYY-MM-DD: the daily climb's date instead of today
    bool slowerPlatforms = false;   // the settings' switch for slower platforms turned on, and kept
    // SEED:SCORE, a score to beat on a shared run's platforms. Kept as given:
    // a bad one is refused when the game starts, which then plays normally.
    std::string challenge;
    bool help = false;
    bool version = false;
    // The log's debug lines too: one per landing, bonus star, side hit, fall.
    bool verbose = false;
    bool operator==(const Options&) const = default;
};

// An option as --help lists it.
struct CommandLineOption {
    std::string_view name{};         // "--frames"
    std::string_view shortName{};    // "-h" for --help; mostly empty
    std::string_view placeholder{};  // its value in --help, "N"; empty for a switch
    std::string_view help{};         // what it does; '\n' starts another line
    bool inPageQuery = false;        // the web page's query may give it too
};

// Every option, in the order --help lists them.
std::vector<CommandLineOption> commandLineOptions();

// Parses argv, or says which argument is bad and why.
Result<Options> parseOptions(int argc, char** argv);
// The same for the arguments after the program's name.
Result<Options> parseArguments(const std::vector<std::string>& arguments);
std::string usage();

// The web page's query, each parameter "name=value", as command-line
// arguments: a switch is on unless its value is 0 or false, an option with a
// value takes it. Parameters that are not options of the page are left out.
std::vector<std::string> argumentsFromQuery(const std::vector<std::string>& parameters);

// The page's query as options. Each parameter is taken on its own, so a bad
// value costs only its own option, which keeps its default; `problems` says
// what was wrong with each, as the command line would.
struct QueryOptions {
    Options options;
    std::vector<std::string> problems;
};
QueryOptions optionsFromQuery(const std::vector<std::string>& parameters);

// Taps from "10,20,30", "2.5s,4s" (seconds at the frame time) or a file of
// such entries (one or more per line, '#' starts a comment). An entry may end
// in "@X,Y", a point of the reference canvas ("90@540,1500"), or in "@NAME",
// a UI element ("3s@resumeBtn"); otherwise it lands in the middle. Commas and
// white space both separate entries; "@X," always takes the next one as Y.
Result<std::vector<ScriptedTap>> parseTaps(const std::string& text, double fixedDt);

}  // namespace dj
