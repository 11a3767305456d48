/*
 * Turns the command line and three environment variables into one Options value, or into an error
 * text when something cannot be read. parseOptions fills in the folders from the environment, then
 * walks the arguments from left to right, so a later one overrides what came before. Values that
 * need checking go through small strict parsers or the parseMode and date checks of the services,
 * and the first bad one ends the walk. The tap script is held back as text until the walk is over,
 * because its seconds are divided by a frame time that any argument may still change. FrameLoop
 * later plays the resulting taps in list order.
 */
#include "app/Options.h"

#include "engine/services/LocalAdService.h"
#include "engine/services/LocalReviewService.h"
#include "game/replay/DailyClimb.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace dj {

// One string literal, joined from its lines at compile time. The defaults and ranges in it are
// plain words, so a change to a check in parseOptions or to a default has to be repeated here by
// hand.
std::string usage() {
    return "usage: driftjump [options]\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames\n"
           "  --fixed-dt S        frame time in seconds (default 1/60)\n"
           "  --seed N            seed of the random generator\n"
           "  --data-dir DIR      folder of the save files (or DRIFTJUMP_DATA_DIR)\n"
           "  --assets DIR        folder of the packaged resources (or DRIFTJUMP_ASSETS)\n"
           "  --lang CODE         language instead of the system's: a translation's code\n"
           "                      (cz, sw, no), a locale (sv, sv_SE.UTF-8) or a name (Swedish)\n"
           "  --scene NAME        scene to start with\n"
           "  --taps LIST|FILE    scripted taps: frame numbers, or seconds with 's' (10,2.5s), each\n"
           "                      in the middle, at @X,Y on the 1080x1920 canvas from its top left\n"
           "                      (90@540,1500), or on a UI element @NAME; resumeBtn, adBtn,\n"
           "                      characterBtn and levelBtn are the start panel's buttons\n"
           "                      (3s@resumeBtn,4s: play at 3 s, a tap in the middle at 4 s)\n"
           "  --summary           print one line of JSON about the session at exit: frames,\n"
           "                      landings, runs, defeats, defeatsBy (fall, side, below, enemy),\n"
           "                      revivals, restarts, topScore, lastScore, scores, starsGained\n"
           "                      and more\n"
           "  --window WxH        window size in pixels (default 540x960; also the headless size)\n"
           "  --fullscreen        start in full screen (F11 switches)\n"
           "  --no-vsync          do not wait for the display; --fps caps the rate instead\n"
           "  --fps N             frame-rate cap without vsync (default 60)\n"
           "  --screenshot PATH   write the last frame (with --frames N: frame N) as a PNG\n"
           "  --fonts DIR         folder of the font files (or DRIFTJUMP_FONTS)\n"
           "  --autoplay          a bot plays whole sessions: it presses play, jumps, and at the\n"
           "                      continue offer takes the video when one is ready\n"
           "  --autoplay-miss P   share of the bot's taps mistimed on purpose, so that the jump\n"
           "                      meets the platform, 0 to 1 (default 0)\n"
           "  --autoplay-jitter MS  each of its taps off by a normal error of this standard\n"
           "                      deviation in milliseconds (default 0; seeded from --seed)\n"
           "  --runs N            stop once N runs have ended (a run ends when the scene reloads\n"
           "                      for the next; a revival continues it); with --frames,\n"
           "                      whichever comes first; without, no frame limit\n"
           "  --ads MODE          local ads: ok, never (never ready), fail or skip\n"
           "  --ads-ready-after S seconds until the ads are ready (default 1.5)\n"
           "  --verbose           also log the debug lines (landings, bonus stars, hits, falls)\n"
           "  --review MODE       local in-app review: ok, or error (the request fails)\n"
           "  --rate-me           open the rate prompt at the start, whatever the progress says\n"
           "  --record FILE       write the session's recording (seed, frame times, inputs) at its end\n"
           "  --replay FILE       play a recording back, in a window or headless; with --summary\n"
           "                      it ends on the recorded run's score and hash\n"
           "  --daily             today's climb: the same platforms for everyone on a date\n"
           "  --date YYYY-MM-DD   the daily climb's date instead of today's\n"
           "  --help, --version\n";
}

namespace {
// A finite decimal number, all of `text`: no NaN, no infinity, nothing out
// of a double's range.
bool parseNumber(const std::string& text, double& out) {
    // strtod skips leading white space by itself, so it is refused here. Empty text has to go too:
    // strtod would convert nothing and leave `end` on the terminator, which the last check would
    // take for a fully read number.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would look like a failure of this one.
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // The end check refuses trailing text such as "12abc". An overflow comes back infinite and
    // fails isfinite. ERANGE with a result other than 0 means a number too small to be held at
    // full precision, and is refused as well; one that shrinks to exactly 0, such as "1e-400",
    // passes as 0.
    return end && *end == '\0' && std::isfinite(out) && !(errno == ERANGE && out != 0.0);
}

// Frames a run may ask for: whole numbers up to this (more than 500,000
// years at 60 frames a second).
constexpr double kMaxFrames = 1e15;
// The longest frame time: one second.
constexpr double kMaxFixedDt = 1.0;

// A whole number from 0 to 2^64 - 1, in decimal digits only.
bool parseSeed(const std::string& text, unsigned long long& out) {
    // strtoull alone would take a sign and wrap "-1" round to 2^64 - 1, so anything but digits is
    // refused first.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(text.c_str(), &end, 10);
    // With digits only, overflow is the case left: 18446744073709551616 sets ERANGE, while the
    // value itself is merely clamped to the maximum.
    return errno != ERANGE && end && *end == '\0';
}

// "540x960": both sides whole numbers from 1 to 16384.
bool parseSize(const std::string& text, int& width, int& height) {
    // Splits at the first 'x', so "540x960x2" leaves "960x2" for the height, which parseNumber
    // refuses.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    double w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    // The range tests come before the casts, since converting a double outside int's range is
    // undefined. The comparison with the cast value then refuses fractions: 540.5 becomes 540 and
    // differs.
    if (w < 1 || h < 1 || w > 16384 || h > 16384 || w != static_cast<int>(w) || h != static_cast<int>(h))
        return false;
    // Written only once both sides have passed, so a failure leaves the caller's size as it was.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
}  // namespace

namespace {
// A number in a tap: it begins with a digit or a point (so "inf" and "nan"
// are names, not numbers).
bool parseTapNumber(const std::string& text, double& out) {
    // The first-character test also refuses a sign, so a tap's frame, time and coordinates cannot
    // be negative. The cast to unsigned char is needed because isdigit is undefined for negative
    // char values.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return false;
    return parseNumber(text, out);
}

// A UI element's name: a letter or '_' first, then letters, digits, '_', '-' or '.'.
bool isElementName(const std::string& text) {
    // A name cannot begin with a digit or a point, which is what keeps it apart from a coordinate
    // after '@'.
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}
}  // namespace

// Splits the script into words and makes a tap of each, taking a second word where a point needs
// its Y. `fixedDt` must be above 0, as seconds are divided by it. The taps keep their written
// order: FrameLoop::feedTaps stops at the first one not yet due, so in "10,5" the second waits for
// frame 10 too. Empty text gives an empty list.
std::optional<std::vector<ScriptedTap>> parseTaps(const std::string& text, double fixedDt,
                                                  std::string& error) {
    std::string source = text;
    // The text is tried as a path first and read as the list itself only if no such file opens. A
    // file named "10" in the working folder therefore wins over a tap at frame 10.
    if (std::ifstream file(text); file) {
        std::ostringstream all;
        // Drops everything from '#' on; without one, find returns npos and the whole line stays.
        // The comma keeps the last word of a line from running into the first of the next.
        for (std::string line; std::getline(file, line);) all << line.substr(0, line.find('#')) << ',';
        source = all.str();
    }
    // Commas and white space alike separate the words.
    std::replace(source.begin(), source.end(), ',', ' ');
    // Reading with >> swallows runs of blanks, so "10,,20" gives two words and no empty one.
    std::vector<std::string> words;
    std::istringstream in(source);
    for (std::string word; in >> word;) words.push_back(word);

    std::vector<ScriptedTap> taps;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        ScriptedTap tap;
        std::string when = word;
        // "90@540,1500" was split at its comma, so this word is "90@540": `when` becomes "90",
        // `where` "540", and Y is the next word, "1500".
        if (const auto at = word.find('@'); at != std::string::npos) {
            when = word.substr(0, at);
            const std::string where = word.substr(at + 1);
            double x = 0, y = 0;
            if (parseTapNumber(where, x)) {
                if (i + 1 >= words.size() || !parseTapNumber(words[i + 1], y)) {
                    error = "bad tap '" + word + "': a point is X,Y on the 1080x1920 canvas";
                    return std::nullopt;
                }
                // Steps over Y, which would otherwise be read as a tap at frame 1500. The message
                // below relies on this step, as words[i] is now Y.
                ++i;
                if (x < 0 || x > 1080 || y < 0 || y > 1920) {
                    error = "bad tap '" + word + "," + words[i] + "': X must be 0 to 1080, Y 0 to 1920";
                    return std::nullopt;
                }
                tap.at = Vec2{static_cast<float>(x), static_cast<float>(y)};
            } else if (isElementName(where)) {
                // Only the form of the name is checked here. Whether such an element exists is
                // found out on the tap's frame, when feedTaps looks it up.
                tap.element = where;
            } else {
                error = "bad tap '" + word +
                        "': after @ comes X,Y on the 1080x1920 canvas or a UI element's name";
                return std::nullopt;
            }
        }
        // The 's' is taken off before the number is read. A lone "s" leaves empty text, which
        // parseTapNumber refuses.
        const bool seconds = !when.empty() && when.back() == 's';
        if (seconds) when.pop_back();
        double value = 0;
        if (!parseTapNumber(when, value)) {
            error = "bad tap '" + word + "' (expected a frame number or seconds such as 2.5s)";
            return std::nullopt;
        }
        // With a frame time of 1/60, "2.5s" becomes frame 150. The windowed loop counts frames as
        // well, so on a display faster than that rate the tap comes earlier than 2.5 real seconds.
        tap.frame = seconds ? value / fixedDt : value;
        taps.push_back(tap);
    }
    return taps;
}

// On failure returns nullopt with the reason in `error`. Options are checked one at a time, not
// against each other: --record together with --replay comes back with both set.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    std::string taps;
    // Read before the arguments so that --data-dir, --assets and --fonts override them. An unset
    // variable leaves the default, while one set to nothing replaces it with an empty string.
    if (const char* dir = std::getenv("DRIFTJUMP_DATA_DIR")) o.dataDir = dir;
    if (const char* dir = std::getenv("DRIFTJUMP_ASSETS")) o.assetsDir = dir;
    if (const char* dir = std::getenv("DRIFTJUMP_FONTS")) o.fontsDir = dir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the value, whatever it looks like: in "--data-dir --headless"
        // the folder is named "--headless". It advances the loop's own `i`, so the value is not
        // then read as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        double number = 0;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--summary") {
            o.summary = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only sets a flag and the walk goes on, so a bad argument after --help still ends in
            // an error.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            // Limit and floor test come before the cast. Up to 10^15 a double holds whole numbers
            // exactly, so none is altered on the way; "1e3" is accepted as 1000.
            if (!parseNumber(v, number) || number < 0 || number > kMaxFrames ||
                number != std::floor(number)) {
                error = "bad value for --frames: " + v + " (expected a whole number from 0 to 10^15)";
                return std::nullopt;
            }
            o.frames = static_cast<long>(number);
        } else if (arg == "--fixed-dt") {
            if (!value(v)) return std::nullopt;
            // Zero must not get through, as parseTaps divides by this; that includes "1e-400",
            // which parseNumber passes as 0.
            if (!parseNumber(v, number) || number <= 0 || number > kMaxFixedDt) {
                error = "bad value for --fixed-dt: " + v + " (expected seconds above 0, at most 1)";
                return std::nullopt;
            }
            o.fixedDt = number;
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            // Not parseNumber, because a double holds whole numbers exactly only up to 2^53 and
            // larger seeds would be rounded.
            if (!parseSeed(v, o.seed)) {
                error = "bad value for --seed: " + v + " (expected a whole number from 0 to 2^64 - 1)";
                return std::nullopt;
            }
            o.seedGiven = true;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (arg == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (arg == "--lang") {
            if (!value(o.language)) return std::nullopt;
        } else if (arg == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (arg == "--taps") {
            if (!value(taps)) return std::nullopt;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--no-vsync") {
            o.vsync = false;
        } else if (arg == "--window") {
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, o.windowWidth, o.windowHeight)) {
                error = "bad value for --window: " + v + " (expected WxH, such as 540x960)";
                return std::nullopt;
            }
        } else if (arg == "--fps") {
            if (!value(v)) return std::nullopt;
            // Fractions such as 59.94 are allowed. The cap reaches FramePacer, which turns it into
            // a period by division.
            if (!parseNumber(v, o.fpsCap) || o.fpsCap < 1) {
                error = "bad value for --fps: " + v;
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (arg == "--fonts") {
            if (!value(o.fontsDir)) return std::nullopt;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--autoplay-miss") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.autoplayMiss) || !(o.autoplayMiss >= 0 && o.autoplayMiss <= 1)) {
                error = "bad value for --autoplay-miss: " + v + " (expected a share from 0 to 1)";
                return std::nullopt;
            }
        } else if (arg == "--autoplay-jitter") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.autoplayJitterMs) ||
                !(o.autoplayJitterMs >= 0 && o.autoplayJitterMs <= 10000)) {
                error = "bad value for --autoplay-jitter: " + v + " (expected milliseconds from 0 to 10000)";
                return std::nullopt;
            }
        } else if (arg == "--runs") {
            if (!value(v)) return std::nullopt;
            // Zero is refused because runHeadless reads a count above 0 as "no frame limit".
            if (!parseNumber(v, number) || number < 1 || number > 1e9 || number != std::floor(number)) {
                error = "bad value for --runs: " + v + " (expected a whole number from 1)";
                return std::nullopt;
            }
            o.runs = static_cast<long>(number);
        } else if (arg == "--ads") {
            if (!value(o.adsMode)) return std::nullopt;
            // The parsed mode serves only as a check; Options keeps the text.
            if (!LocalAdSettings::parseMode(o.adsMode)) {
                error = "bad value for --ads: " + o.adsMode + " (expected ok, never, fail or skip)";
                return std::nullopt;
            }
        } else if (arg == "--review") {
            if (!value(o.reviewMode)) return std::nullopt;
            if (!LocalReviewSettings::parseMode(o.reviewMode)) {
                error = "bad value for --review: " + o.reviewMode + " (expected ok or error)";
                return std::nullopt;
            }
        } else if (arg == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (arg == "--replay") {
            if (!value(o.replay)) return std::nullopt;
        } else if (arg == "--daily") {
            o.daily = true;
        } else if (arg == "--date") {
            if (!value(o.date)) return std::nullopt;
            // Also kept as text after the check. The date does not switch the daily climb on here;
            // --daily sets that flag.
            if (!parseDailyDate(o.date)) {
                error = "bad value for --date: " + o.date + " (expected a day as YYYY-MM-DD)";
                return std::nullopt;
            }
        } else if (arg == "--rate-me") {
            o.rateMe = true;
        } else if (arg == "--ads-ready-after") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.adsReadyAfter) || o.adsReadyAfter < 0) {
                error = "bad value for --ads-ready-after: " + v;
                return std::nullopt;
            }
        } else {
            // Names must match whole, so "--frames=10" lands here, as does any stray word.
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // The frame time is final by now, so "--taps 2s --fixed-dt 0.02" gives frame 100 in either
    // order. A repeated --taps has replaced the earlier list, not added to it.
    if (!taps.empty()) {
        auto script = parseTaps(taps, o.fixedDt, error);
        if (!script) return std::nullopt;
        o.taps = *script;
    }
    return o;
}

}  // namespace dj
