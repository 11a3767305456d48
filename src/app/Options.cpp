/*
 * Turns a command line, or the parameters of a page's address, into an Options value, or into a
 * message saying what was wrong. One table, kRules, drives it all: the parser looks up each
 * argument there and calls the row's function on a shared Parsing, the help text is printed from
 * the same rows, and the query functions translate parameters into ordinary arguments and parse
 * those. The environment is read first so that arguments override it. Checks that span several
 * options, and the scripted taps, which need the final frame time, wait until all the arguments
 * are read, so the order of the options does not matter to them.
 */
#include "app/Options.h"

#include "engine/services/LocalAdService.h"
#include "engine/services/LocalReviewService.h"
#include "game/replay/DailyClimb.h"
#include "nrbf/DataFolder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace dj {

namespace {
// A finite decimal number, all of `text`: no NaN, no infinity, nothing out
// of a double's range.
bool parseNumber(const std::string& text, double& out) {
    // Decimal only: strtod would also take "0x10" as 16.
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an ERANGE left by an
    // earlier call would make a good number look bad.
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // The end test refuses what strtod reads only in part: "1e" stops at the 'e', "1-2" at the
    // '-'. Overflow comes back infinite and fails isfinite. A result too small for a double passes
    // when it came back as 0 and fails when it is a nonzero value reported with ERANGE.
    return end && *end == '\0' && std::isfinite(out) && !(errno == ERANGE && out != 0.0);
}

// Frames a run may ask for: whole numbers up to this (more than 500,000
// years at 60 frames a second).
constexpr double kMaxFrames = 1e15;
// The longest frame time: one second.
constexpr double kMaxFixedDt = 1.0;

// A whole number from 0 to 2^64 - 1, in decimal digits only.
bool parseSeed(const std::string& text, unsigned long long& out) {
    // strtoull by itself would skip leading spaces and take a sign, turning "-1" into 2^64 - 1;
    // digits only rules both out.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(text.c_str(), &end, 10);
    // Past 2^64 - 1 strtoull returns the largest value and sets ERANGE, so the value alone cannot
    // tell an overflow from a genuine 18446744073709551615.
    return errno != ERANGE && end && *end == '\0';
}

// "540x960": both sides whole numbers from 1 to 16384.
bool parseSize(const std::string& text, int& width, int& height) {
    // Splits at the first 'x'. A second one, as in "5x6x7", stays in the height's text, where
    // parseNumber refuses it as a character that is not part of a decimal number.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    double w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    // The range is tested before the casts because converting a double that does not fit an int is
    // undefined. The casts then catch fractions: 540.5 becomes 540 and differs, while "5.4e2" is a
    // whole 540 and passes.
    if (w < 1 || h < 1 || w > 16384 || h > 16384 || w != static_cast<int>(w) || h != static_cast<int>(h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "0,80,0,60": four whole numbers of pixels from 0 to 16384.
bool parseInsets(const std::string& text, std::array<int, 4>& insets) {
    // Read into a local array first, so that the caller's insets stay as they were when a later
    // number is bad.
    std::array<int, 4> read{};
    std::size_t from = 0;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const auto comma = text.find(',', from);
        // A comma must follow each of the first three numbers and not the fourth. "0,80,0" fails
        // at the third, where no comma is left; "0,80,0,60,5" fails at the fourth, where one still
        // is.
        if ((comma == std::string::npos) != (i + 1 == read.size())) return false;
        double v = 0;
        // For the last number comma is npos, and the huge count that comma - from gives is cut by
        // substr to the rest of the text. As in parseSize, the range comes before the cast.
        if (!parseNumber(text.substr(from, comma - from), v) || v < 0 || v > 16384 ||
            v != static_cast<int>(v))
            return false;
        read[i] = static_cast<int>(v);
        from = comma + 1;
    }
    insets = read;
    return true;
}
}  // namespace

namespace {
// The largest file of taps: far more taps than any session plays.
constexpr std::size_t kMaxTapsFile = 1 << 20;

// A number in a tap: it begins with a digit or a point (so "inf" and "nan"
// are names, not numbers).
bool parseTapNumber(const std::string& text, double& out) {
    // The first-character test also refuses a sign, so a tap's frame, time or coordinate cannot be
    // negative. The cast to unsigned char is needed because isdigit is undefined for negative char
    // values.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return false;
    return parseNumber(text, out);
}

// A UI element's name: a letter or '_' first, then letters, digits, '_', '-' or '.'.
bool isElementName(const std::string& text) {
    // A first letter or '_' keeps names apart from numbers, which begin with a digit or a point,
    // so the text after a tap's '@' can be only one of the two.
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}
}  // namespace

// Works in two passes: the text, or the contents of the file it names, is cut into words, then
// each word becomes a tap, which takes the next word too when it is at a point. The taps keep the
// order of the list; nothing is sorted here. The first bad word fails the whole list. `fixedDt`
// must be above 0, as times in seconds are divided by it.
Result<std::vector<ScriptedTap>> parseTaps(const std::string& text, double fixedDt) {
    std::string source = text;
    // A name that is there is a file of taps, and only a regular file of a
    // reasonable size is read: a FIFO, a device or a folder is refused.
    if (const nrbf::FileRead file = nrbf::readDataFile(text, kMaxTapsFile);
        file.state == nrbf::FileRead::State::Unreadable) {
        // Text that names something unreadable is an error and is not tried as a list. When the
        // file is in neither this state nor Read, the text itself is the list.
        return Failure{"cannot read the taps' file: " + file.why};
    } else if (file.state == nrbf::FileRead::State::Read) {
        std::istringstream lines(std::string(file.bytes.begin(), file.bytes.end()));
        std::ostringstream all;
        // Drops what follows a '#' on each line; without one, find gives npos and the whole line
        // stays. The comma added after each line keeps the last word of one line from running into
        // the first of the next.
        for (std::string line; std::getline(lines, line);) all << line.substr(0, line.find('#')) << ',';
        source = all.str();
    }
    // Commas and white space alike separate the words.
    std::replace(source.begin(), source.end(), ',', ' ');
    // A point's comma has become a space as well, so "90@540,1500" arrives here as the two words
    // "90@540" and "1500", and "90@540, 1500" gives the same two.
    std::vector<std::string> words;
    std::istringstream in(source);
    for (std::string word; in >> word;) words.push_back(word);

    std::vector<ScriptedTap> taps;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        ScriptedTap tap;
        std::string when = word;
        if (const auto at = word.find('@'); at != std::string::npos) {
            when = word.substr(0, at);
            const std::string where = word.substr(at + 1);
            double x = 0, y = 0;
            if (parseTapNumber(where, x)) {
                // The first half of the point was in this word, so Y must be the next one. The
                // bounds test comes first, as the point may end the list.
                if (i + 1 >= words.size() || !parseTapNumber(words[i + 1], y))
                    return Failure{"bad tap '" + word + "': a point is X,Y on the 1080x1920 canvas"};
                // Consumes Y, so that the loop does not take it for a tap of its own. `word` still
                // refers to the tap's first word, and words[i] is now Y, which the message below
                // relies on.
                ++i;
                if (x < 0 || x > 1080 || y < 0 || y > 1920)
                    return Failure{"bad tap '" + word + "," + words[i] +
                                   "': X must be 0 to 1080, Y 0 to 1920"};
                tap.at = Vec2{static_cast<float>(x), static_cast<float>(y)};
            } else if (isElementName(where)) {
                tap.element = where;
            } else {
                return Failure{"bad tap '" + word +
                               "': after @ comes X,Y on the 1080x1920 canvas or a UI element's name"};
            }
        }
        // The empty test guards back(), since "@resumeBtn" leaves nothing before the '@'. A lone
        // "s" becomes empty once its suffix is gone, and parseTapNumber then refuses both.
        const bool seconds = !when.empty() && when.back() == 's';
        if (seconds) when.pop_back();
        double value = 0;
        if (!parseTapNumber(when, value))
            return Failure{"bad tap '" + word + "' (expected a frame number or seconds such as 2.5s)"};
        // Seconds become frames of the fixed frame time: "2.5s" at 1/60 s is about frame 150, and
        // at 0.1 s about frame 25. A number without the suffix is already a frame.
        tap.frame = seconds ? value / fixedDt : value;
        taps.push_back(tap);
    }
    return taps;
}

namespace {
// What the arguments have given so far; the taps wait for --fixed-dt, which
// may come after them.
struct Parsing {
    Options options;
    std::string taps;
    // Holds the table's long names, so "-h" is entered as "--help". An option given twice is in it
    // twice.
    std::vector<std::string> given;  // the options named, in order
};

// What a replay takes from its recording, so that asking for it too is a
// mistake.
constexpr std::string_view kNotWithReplay[] = {
    "--autoplay", "--autoplay-miss", "--autoplay-jitter", "--record",    "--frames",
    "--runs",     "--fixed-dt",      "--daily",           "--date",      "--data-dir",
    "--seed",     "--taps",          "--window",          "--challenge", "--slower-platforms"};

// Runs after all arguments are read, so a conflict is found whichever option came first. It goes
// by the options named, not by their values: a data folder set through the environment does not
// clash with --replay, but --data-dir does.
Status checkReplay(const Parsing& p) {
    if (p.options.replay.empty()) {
        // An empty replay path means either that the option is absent or that its value was empty;
        // only the list of given options tells the two apart.
        if (std::find(p.given.begin(), p.given.end(), "--replay") != p.given.end())
            return Failure{"--replay needs the file of a recording"};
        return Done{};
    }
    for (const std::string& name : p.given)
        if (std::find(std::begin(kNotWithReplay), std::end(kNotWithReplay), name) != std::end(kNotWithReplay))
            return Failure{name + " cannot go with --replay: the recording says how its session is played"};
    return Done{};
}

// How an option's value lands in the options. False: the value is bad.
using Take = bool (*)(Parsing&, const std::string& value);

// One row of the command line: the option as --help shows it, what a bad
// value is told it should be, and how its value is taken (a switch's is
// empty).
struct OptionRule {
    // An empty placeholder marks a switch. parseArguments goes by it to decide whether the next
    // argument belongs to this option, so a row that needs a value must have one.
    CommandLineOption option;
    // Shown only when `take` returns false, so it may stay empty in rows whose function accepts
    // everything.
    std::string_view expected;
    Take take;
};

// The member is a template argument, not a captured variable, so that each instance is a plain
// function that fits Take's function pointer. keepText works the same way.
template <bool Options::*field>
bool turnOn(Parsing& p, const std::string&) {
    p.options.*field = true;
    return true;
}

// Accepts any text, the empty one included; whether the path, name or code makes sense is not
// checked here.
template <std::string Options::*field>
bool keepText(Parsing& p, const std::string& value) {
    p.options.*field = value;
    return true;
}

// A number of `text` from `low` to `high`; `out` stays as it was unless it is one.
bool numberIn(const std::string& text, double low, double high, double& out) {
    double number = 0;
    // Both ends are allowed, so a rule that excludes one, as --fixed-dt does with 0, must test for
    // it itself.
    if (!parseNumber(text, number) || number < low || number > high) return false;
    out = number;
    return true;
}

// As an upper limit this refuses no number, since what parseNumber lets through is finite and so
// below it.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// A whole number from `low` to `high`, written in any decimal form ("1e15").
bool wholeNumber(const std::string& text, double low, double high, long& out) {
    double number = 0;
    // numberIn comes first because it sets `number`; only then can the floor test tell 3 from 3.5.
    if (!numberIn(text, low, high, number) || number != std::floor(number)) return false;
    out = static_cast<long>(number);
    return true;
}

// The options in the order --help lists them.
const OptionRule kRules[] = {
    {{.name = "--headless", .help = "run without a window"}, "", turnOn<&Options::headless>},
    {{.name = "--frames", .placeholder = "N", .help = "stop after N frames"},
     "a whole number from 0 to 10^15",
     [](Parsing& p, const std::string& v) { return wholeNumber(v, 0, kMaxFrames, p.options.frames); }},
    {{.name = "--fixed-dt", .placeholder = "S", .help = "frame time in seconds (default 1/60)"},
     "seconds above 0, at most 1",
     [](Parsing& p, const std::string& v) {
         double dt = 0;
         // numberIn's range includes 0, which is refused here because parseTaps divides by the
         // frame time. The value goes through a local so that a refused one does not overwrite the
         // default.
         if (!numberIn(v, 0, kMaxFixedDt, dt) || dt == 0) return false;
         p.options.fixedDt = dt;
         return true;
     }},
    {{.name = "--seed", .placeholder = "N", .help = "seed of the random generator", .inPageQuery = true},
     "a whole number from 0 to 2^64 - 1",
     [](Parsing& p, const std::string& v) {
         if (!parseSeed(v, p.options.seed)) return false;
         // Every value from 0 to 2^64 - 1 is a valid seed, so none is left to mean "not given" and
         // a flag has to say it.
         p.options.seedGiven = true;
         return true;
     }},
    {{.name = "--data-dir", .placeholder = "DIR", .help = "folder of the save files (or DRIFTJUMP_DATA_DIR)"},
     "",
     keepText<&Options::dataDir>},
    {{.name = "--assets",
      .placeholder = "DIR",
      .help = "folder of the packaged resources (or DRIFTJUMP_ASSETS)"},
     "",
     keepText<&Options::assetsDir>},
    {{.name = "--lang",
      .placeholder = "CODE",
      .help = "language instead of the system's: a translation's code\n"
              "(cz, sw, no), a locale (sv, sv_SE.UTF-8) or a name (Swedish)",
      .inPageQuery = true},
     "",
     keepText<&Options::language>},
    {{.name = "--scene", .placeholder = "NAME", .help = "scene to start with", .inPageQuery = true},
     "",
     keepText<&Options::scene>},
    {{.name = "--taps",
      .placeholder = "LIST|FILE",
      .help = "scripted taps: frame numbers, or seconds with 's' (10,2.5s), each\n"
              "in the middle, at @X,Y on the 1080x1920 canvas from its top left\n"
              "(90@540,1500), or on a UI element @NAME; resumeBtn, adBtn,\n"
              "characterBtn and levelBtn are the start panel's buttons\n"
              "(3s@resumeBtn,4s: play at 3 s, a tap in the middle at 4 s)"},
     "",
     [](Parsing& p, const std::string& v) {
         p.taps = v;
         return true;
     }},
    {{.name = "--summary",
      .help = "print one line of JSON about the session at exit: frames,\n"
              "landings, runs, defeats, defeatsBy (fall, side, below, enemy),\n"
              "revivals, restarts, topScore, lastScore, scores, starsGained\n"
              "and more"},
     "",
     turnOn<&Options::summary>},
    {{.name = "--window",
      .placeholder = "WxH",
      .help = "window size in pixels (default 540x960; also the headless size)"},
     "WxH, such as 540x960",
     [](Parsing& p, const std::string& v) {
         return parseSize(v, p.options.windowWidth, p.options.windowHeight);
     }},
    {{.name = "--safe-area",
      .placeholder = "L,T,R,B",
      .help = "pixels of the window that a notch or rounded corners take at\n"
              "its left, top, right and bottom: controls keep out of them"},
     "four whole numbers of pixels, such as 0,90,0,60",
     [](Parsing& p, const std::string& v) { return parseInsets(v, p.options.safeInsets); }},
    {{.name = "--fullscreen", .help = "start in full screen (F11 switches)"},
     "",
     turnOn<&Options::fullscreen>},
    {{.name = "--no-vsync", .help = "do not wait for the display; --fps caps the rate instead"},
     "",
     [](Parsing& p, const std::string&) {
         // The one switch that clears a flag, so turnOn does not fit it.
         p.options.vsync = false;
         return true;
     }},
    {{.name = "--fps", .placeholder = "N", .help = "frame-rate cap without vsync (default 60)"},
     "frames per second, at least 1",
     [](Parsing& p, const std::string& v) { return numberIn(v, 1, kNoLimit, p.options.fpsCap); }},
    {{.name = "--screenshot",
      .placeholder = "PATH",
      .help = "write the last frame (with --frames N: frame N) as a PNG"},
     "",
     keepText<&Options::screenshot>},
    {{.name = "--ui-tree",
      .placeholder = "FILE",
      .help = "write the texts, controls and labels that frame shows, and\n"
              "the player, with their places, as JSON"},
     "",
     keepText<&Options::uiTree>},
    {{.name = "--fonts", .placeholder = "DIR", .help = "folder of the font files (or DRIFTJUMP_FONTS)"},
     "",
     keepText<&Options::fontsDir>},
    {{.name = "--autoplay",
      .help = "a bot plays whole sessions: it presses play, jumps, and at the\n"
              "continue offer takes the video when one is ready",
      .inPageQuery = true},
     "",
     turnOn<&Options::autoplay>},
    {{.name = "--autoplay-miss",
      .placeholder = "P",
      .help = "share of the bot's taps mistimed on purpose, so that the jump\n"
              "meets the platform, 0 to 1 (default 0)",
      .inPageQuery = true},
     "a share from 0 to 1",
     [](Parsing& p, const std::string& v) { return numberIn(v, 0, 1, p.options.autoplayMiss); }},
    {{.name = "--autoplay-jitter",
      .placeholder = "MS",
      .help = "each of its taps off by a normal error of this standard\n"
              "deviation in milliseconds (default 0; seeded from --seed)",
      .inPageQuery = true},
     "milliseconds from 0 to 10000",
     [](Parsing& p, const std::string& v) { return numberIn(v, 0, 10000, p.options.autoplayJitterMs); }},
    {{.name = "--runs",
      .placeholder = "N",
      .help = "stop once N runs have ended (a run ends when the scene reloads\n"
              "for the next; a revival continues it); with --frames,\n"
              "whichever comes first; without, no frame limit",
      .inPageQuery = true},
     "a whole number from 1",
     [](Parsing& p, const std::string& v) { return wholeNumber(v, 1, 1e9, p.options.runs); }},
    {{.name = "--ads",
      .placeholder = "MODE",
      .help = "local ads: ok, never (never ready), fail or skip",
      .inPageQuery = true},
     "ok, never, fail or skip",
     [](Parsing& p, const std::string& v) {
         // Stored before it is checked, which does no harm: when this returns false,
         // parseArguments returns a Failure and drops the options it had gathered. --review and
         // --date do the same.
         p.options.adsMode = v;
         return LocalAdSettings::parseMode(v).has_value();
     }},
    {{.name = "--ads-ready-after",
      .placeholder = "S",
      .help = "seconds until the ads are ready (default 1.5)",
      .inPageQuery = true},
     "seconds, 0 or more",
     [](Parsing& p, const std::string& v) { return numberIn(v, 0, kNoLimit, p.options.adsReadyAfter); }},
    {{.name = "--verbose",
      .help = "also log the debug lines (landings, bonus stars, hits, falls)",
      .inPageQuery = true},
     "",
     turnOn<&Options::verbose>},
    {{.name = "--review",
      .placeholder = "MODE",
      .help = "local in-app review: ok, or error (the request fails)",
      .inPageQuery = true},
     "ok or error",
     [](Parsing& p, const std::string& v) {
         p.options.reviewMode = v;
         return LocalReviewSettings::parseMode(v).has_value();
     }},
    {{.name = "--rate-me", .help = "open the rate prompt at the start, whatever the progress says"},
     "",
     turnOn<&Options::rateMe>},
    {{.name = "--record",
      .placeholder = "FILE",
      .help = "write the session's recording (seed, frame times, inputs) at its end"},
     "",
     keepText<&Options::record>},
    {{.name = "--replay",
      .placeholder = "FILE",
      .help = "play a recording back, in a window or headless; with --summary\n"
              "it ends on the recorded run's score and hash"},
     "",
     keepText<&Options::replay>},
    {{.name = "--daily", .help = "today's climb: the same platforms for everyone on a date"},
     "",
     turnOn<&Options::daily>},
    {{.name = "--date", .placeholder = "YYYY-MM-DD", .help = "the daily climb's date instead of today's"},
     "a day as YYYY-MM-DD",
     [](Parsing& p, const std::string& v) {
         p.options.date = v;
         return parseDailyDate(v).has_value();
     }},
    {{.name = "--slower-platforms",
      .help = "turn on the settings' Slower platforms switch (kept in the data\n"
              "folder's Settings.txt, as the settings panel keeps it)"},
     "",
     turnOn<&Options::slowerPlatforms>},
    {{.name = "--challenge",
      .placeholder = "SEED:SCORE",
      .help = "take a shared run's challenge: its platforms, with a marker at\n"
              "the score to beat (a bad one is refused and the game plays on)",
      .inPageQuery = true},
     "",
     keepText<&Options::challenge>},
    {{.name = "--help", .shortName = "-h", .help = "print this text"}, "", turnOn<&Options::help>},
    {{.name = "--version", .help = "print the version and the folder of the resources"},
     "",
     turnOn<&Options::version>},
};

// Compares whole arguments, so "--frames=5" finds nothing; a value has to be an argument of its
// own. The test for an empty short name keeps an empty argument from matching the rows that have
// none. The pointer is into the static table and stays valid; null means no such option.
const OptionRule* findRule(std::string_view arg) {
    for (const OptionRule& rule : kRules)
        if (arg == rule.option.name || (!rule.option.shortName.empty() && arg == rule.option.shortName))
            return &rule;
    return nullptr;
}

// Where the help of every option begins on its line.
constexpr std::size_t kHelpColumn = 22;
}  // namespace

std::vector<CommandLineOption> commandLineOptions() {
    std::vector<CommandLineOption> options;
    for (const OptionRule& rule : kRules) options.push_back(rule.option);
    return options;
}

// Pads each name to the help column: "  --seed N" is 10 characters long and gets 12 spaces. "
// --autoplay-jitter MS" already fills all 22, so its help starts two spaces later, while its
// further lines still begin at the column.
std::string usage() {
    std::string text = "usage: driftjump [options]\n";
    for (const OptionRule& rule : kRules) {
        const CommandLineOption& o = rule.option;
        std::string line = "  " + std::string(o.name);
        if (!o.shortName.empty()) line += ", " + std::string(o.shortName);
        if (!o.placeholder.empty()) line += " " + std::string(o.placeholder);
        // A long name and value push the help two spaces past them.
        line += line.size() < kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : "  ";
        std::string_view help = o.help;
        // Writes each line of the help but the last and indents the one after it; the rest, or a
        // help text of a single line, is added after the loop.
        for (auto end = help.find('\n'); end != std::string_view::npos; end = help.find('\n')) {
            line += std::string(help.substr(0, end)) + "\n" + std::string(kHelpColumn, ' ');
            help.remove_prefix(end + 1);
        }
        text += line + std::string(help) + "\n";
    }
    return text;
}

Result<Options> parseOptions(int argc, char** argv) {
    // Skips the program's name. With argc at 0 there is none, and min keeps the start of the range
    // from passing its end.
    return parseArguments({argv + std::min(argc, 1), argv + argc});
}

// Applies the environment, then the arguments from left to right, so a later value replaces an
// earlier one, and last the checks across options. It stops at the first problem and returns only
// its message, without the options read so far.
Result<Options> parseArguments(const std::vector<std::string>& arguments) {
    Parsing parsing;
    Options& o = parsing.options;
    // getenv gives null for a variable that is not set, and the default then stays. One that is
    // set but empty does replace it.
    if (const char* dir = std::getenv("DRIFTJUMP_DATA_DIR")) o.dataDir = dir;
    if (const char* dir = std::getenv("DRIFTJUMP_ASSETS")) o.assetsDir = dir;
    if (const char* dir = std::getenv("DRIFTJUMP_FONTS")) o.fontsDir = dir;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        const OptionRule* rule = findRule(arg);
        if (!rule) return Failure{"unknown option " + arg};
        const bool takesValue = !rule->option.placeholder.empty();
        if (takesValue && i + 1 >= arguments.size()) return Failure{arg + " needs a value"};
        // The next argument is taken as the value whatever it looks like: in "--record --headless"
        // the file is named "--headless" and the switch is not seen. The increment keeps the loop
        // from reading the value as an option.
        const std::string value = takesValue ? arguments[++i] : "";
        parsing.given.emplace_back(rule->option.name);
        if (!rule->take(parsing, value))
            return Failure{"bad value for " + arg + ": " + value + " (expected " +
                           std::string(rule->expected) + ")"};
    }
    if (const Status replay = checkReplay(parsing); !replay) return Failure{replay.error()};
    // Tests the stored texts, not the options named, so one given with an empty value does not
    // count.
    if (!o.challenge.empty() && !o.record.empty())
        return Failure{"--challenge cannot go with --record: a recording does not keep the challenge"};
    if (!parsing.taps.empty()) {
        // The frame time is final only here: "--taps 2.5s --fixed-dt 0.1" has to use 0.1, although
        // it comes later.
        auto taps = parseTaps(parsing.taps, o.fixedDt);
        if (!taps) return Failure{taps.error()};
        o.taps = std::move(taps).value();
    }
    // The move is spelled out because returning a member of a local object would copy it. `o`
    // refers to the same options, so it must not be used after this.
    return std::move(parsing.options);
}

// Rewrites "seed=7" as "--seed" and "7", and a bare "autoplay" as "--autoplay". Parameters that
// match no option, or one whose row does not set inPageQuery, are left out without a message; the
// rows that take a file or folder do not set it. Values are not checked here but when the result
// is parsed.
std::vector<std::string> argumentsFromQuery(const std::vector<std::string>& parameters) {
    std::vector<std::string> arguments;
    for (const std::string& parameter : parameters) {
        // Only the first '=' separates, so a value may contain more of them. Without one, find
        // gives npos and the whole parameter is the name.
        const auto eq = parameter.find('=');
        const std::string name = "--" + parameter.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : parameter.substr(eq + 1);
        const OptionRule* rule = findRule(name);
        if (!rule || !rule->option.inPageQuery || name != rule->option.name) continue;
        // An option that needs a value gets one even if the parameter had none. "seed" alone gives
        // "--seed" and an empty text, which the parser then refuses with a message about the
        // value, instead of taking the next option for it.
        if (!rule->option.placeholder.empty())
            arguments.insert(arguments.end(), {name, value});
        else if (value != "0" && value != "false")
            arguments.push_back(name);
    }
    return arguments;
}

// Adds the parameters one at a time, so that a bad one costs only itself. From "seed=7", "runs=x"
// and "autoplay" come the seed and the bot, plus one problem about the runs.
QueryOptions optionsFromQuery(const std::vector<std::string>& parameters) {
    std::vector<std::string> accepted;
    QueryOptions result;
    for (const std::string& parameter : parameters) {
        std::vector<std::string> arguments = accepted;
        for (std::string& argument : argumentsFromQuery({parameter}))
            arguments.push_back(std::move(argument));
        // Parses the new parameter together with those already accepted, so that a clash between
        // two of them is found as well; the later one is then dropped. A parameter that
        // argumentsFromQuery left out adds nothing and is not reported.
        if (auto parsed = parseArguments(arguments); parsed)
            accepted = std::move(arguments);
        else
            result.problems.push_back(parsed.error());
    }
    // Without any accepted parameter this still parses an empty list, which gives the defaults
    // with the environment's folders applied.
    if (auto parsed = parseArguments(accepted); parsed) result.options = std::move(parsed).value();
    return result;
}

}  // namespace dj
