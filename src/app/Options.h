#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dj {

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
    std::vector<double> tapFrames;  // frame numbers of scripted taps
    bool summary = false;
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    bool vsync = true;
    double fpsCap = 60.0;        // frames per second when vsync is off
    std::string screenshot;      // PNG of the last frame (frame --frames)
    std::string fontsDir;        // replaces the fonts' installed folders
    bool autoplay = false;       // a bot plays, through the same input as a finger
    std::string adsMode = "ok";  // the local ad service: ok, never, fail or skip
    double adsReadyAfter = 1.5;  // seconds until its placements are ready
    bool help = false;
    bool version = false;
    // The log's debug lines too: one per landing, bonus star, side hit, fall.
    bool verbose = false;
};

// Parses argv; on a bad argument returns nothing and fills `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string usage();

// Frame numbers from "10,20,30", "2.5s,4s" (seconds at the frame time) or a
// file of such entries (one or more per line, '#' starts a comment).
std::optional<std::vector<double>> parseTaps(const std::string& text, double fixedDt, std::string& error);

}  // namespace dj
