/*
 * Feeds argument lists to parseArguments and checks the Options that come out, or the message of a
 * refusal. The command-line tests go through one helper that splits the result into an optional
 * and an error string, while the web page's query goes through argumentsFromQuery and
 * optionsFromQuery. checkOutputFolders is tried on an Options filled in by hand, against real
 * files in a temporary folder. One test walks the table from commandLineOptions and holds each
 * entry against both the help text and the parser. Tests that touch the file system or the
 * environment set up what they need and remove it at their end.
 */
#include "app/Options.h"
#include "app/OutputFolders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace dj {
namespace {

// The options of `args`, or nothing with the reason in `error`.
std::optional<Options> parse(const std::vector<std::string>& args, std::string& error) {
    // `error` is written only on a refusal. A string reused across calls therefore keeps its older
    // message after a success, so read it right after a parse that failed.
    auto parsed = parseArguments(args);
    if (!parsed) {
        error = parsed.error();
        return std::nullopt;
    }
    return std::move(parsed).value();
}

TEST(Options, WindowAndPresentationOptions) {
    std::string error;
    // Switches and options with values are mixed in one call, so a switch that swallowed the next
    // argument, or a value left unread, would upset the fields that follow.
    auto o = parse({"--window", "720x1280", "--fullscreen", "--no-vsync", "--fps", "30", "--screenshot",
                    "a.png", "--fonts", "/f", "--headless", "--frames", "5"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_EQ(o->windowHeight, 1280);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_FALSE(o->vsync);
    EXPECT_DOUBLE_EQ(o->fpsCap, 30.0);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->fontsDir, "/f");
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 5);
    // The four numbers keep the order in which they are written. They all differ, so two swapped
    // sides would show.
    EXPECT_EQ(parse({"--safe-area", "10,90,0,60"}, error)->safeInsets, (std::array<int, 4>{10, 90, 0, 60}));

    // An empty argument list gives the plain defaults. The fonts folder is not among them, as it
    // follows the DRIFTJUMP_FONTS variable.
    auto defaults = parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->windowWidth, 540);
    EXPECT_EQ(defaults->windowHeight, 960);
    EXPECT_TRUE(defaults->vsync);
    EXPECT_FALSE(defaults->fullscreen);
    EXPECT_FALSE(defaults->verbose);
    EXPECT_TRUE(parse({"--verbose"}, error)->verbose);
}

TEST(Options, BadPresentationValuesAreRefused) {
    // Each row breaks one rule: a missing half, a zero, a fraction, a sign, a wrong count or no
    // value at all. "0,,0,60" does have four fields, but the second is empty, so counting commas
    // would not be enough to refuse it.
    const std::vector<std::vector<std::string>> bad = {
        {"--window", "540"},
        {"--window", "540x"},
        {"--window", "x960"},
        {"--window", "0x960"},
        {"--window", "54.5x960"},
        {"--window", "-5x960"},
        {"--window"},
        {"--fps", "0"},
        {"--fps", "fast"},
        {"--screenshot"},
        {"--fonts"},
        {"--safe-area", "0,90,0"},
        {"--safe-area", "0,90,0,60,1"},
        {"--safe-area", "0,-9,0,60"},
        {"--safe-area", "0,9.5,0,60"},
        {"--safe-area", "0,,0,60"},
    };
    for (const auto& args : bad) {
        // Declared inside the loop so that each row starts with an empty message and cannot pass
        // on the one left by the row before.
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

// NaN, infinities, values past their range and fractions where a whole
// number belongs are refused, each with a message naming the option.
TEST(Options, NumbersOutOfRangeAreRefused) {
    // Several rows are text that the C library's strtod would take: "nan", "inf", hexadecimal such
    // as "0x10", and the leading blank of " 0.5". "1e-400" is too small for a double and "1e400"
    // too large, while "1e30" fits a double but exceeds the 10^15 allowed for frames.
    // 18446744073709551616 is 2^64, one more than the largest seed. "infs" is an infinity with the
    // suffix for seconds.
    const std::vector<std::vector<std::string>> bad = {
        {"--fixed-dt", "nan"},
        {"--fixed-dt", "inf"},
        {"--fixed-dt", "-inf"},
        {"--fixed-dt", "0"},
        {"--fixed-dt", "1.5"},
        {"--fixed-dt", "1e-400"},
        {"--fixed-dt", " 0.5"},
        {"--frames", "1e30"},
        {"--frames", "2.5"},
        {"--frames", "-1"},
        {"--frames", "nan"},
        {"--frames", "1e400"},
        {"--seed", "-1"},
        {"--seed", "1e3"},
        {"--seed", "18446744073709551616"},
        {"--seed", "nan"},
        {"--seed", "0x10"},
        {"--frames", "0x10"},
        {"--fixed-dt", "0x1p-4"},
        {"--runs", "0x10"},
        {"--window", "0x10x960"},
        {"--fps", "inf"},
        {"--fps", "nan"},
        {"--ads-ready-after", "nan"},
        {"--ads-ready-after", "inf"},
        {"--window", "nanx960"},
        {"--taps", "nan"},
        {"--taps", "infs"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0] << " " << args[1];
        // A refused tap is reported by quoting the tap, not the option, so --taps is looked up by
        // "bad tap" and the other options by their own name.
        EXPECT_NE(error.find(args[0] == "--taps" ? "bad tap" : args[0]), std::string::npos) << error;
    }
}

TEST(Options, NumbersAtTheirLimitsAreTaken) {
    std::string error;
    // The seed is 2^64 - 1, which a double cannot hold: it would round to 2^64, so the seed has to
    // be read as an integer. Frames may be written with an exponent, and 1e15 is still exact in a
    // double.
    auto o = parse({"--seed", "18446744073709551615", "--frames", "1e15", "--fixed-dt", "1"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->seed, 18446744073709551615ull);
    EXPECT_TRUE(o->seedGiven);
    EXPECT_EQ(o->frames, 1'000'000'000'000'000);
    EXPECT_DOUBLE_EQ(o->fixedDt, 1.0);
    // Zero is a real value for both the seed and the frames. The frame time has to be above zero,
    // so a small one stands in its place.
    o = parse({"--seed", "0", "--frames", "0", "--fixed-dt", "0.001"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->seed, 0u);
    EXPECT_EQ(o->frames, 0);
}

// What a replay takes from its recording cannot be asked for beside it, and
// an empty --replay is no replay at all.
TEST(Options, AReplayRefusesWhatItCannotHonour) {
    std::string error;
    ASSERT_TRUE(parse({"--replay", "r.djr", "--headless", "--summary", "--verbose"}, error)) << error;
    // An empty value is still a value, so this takes a different path from an option with nothing
    // after it, and the message asks for a recording's file.
    EXPECT_FALSE(parse({"--replay", ""}, error));
    EXPECT_EQ(error, "--replay needs the file of a recording");
    // The first entry spells out its type because the compiler deduces the list's element type
    // from it; the bare braces after it could not supply one.
    for (const std::vector<std::string>& extra : {std::vector<std::string>{"--autoplay"},
                                                  {"--record", "x"},
                                                  {"--frames", "5"},
                                                  {"--daily"},
                                                  {"--data-dir", "/d"},
                                                  {"--seed", "3"},
                                                  {"--taps", "10"},
                                                  {"--runs", "2"},
                                                  {"--window", "90x160"}}) {
        // Both orders are tried, since the conflict must be found whichever option is read first.
        // The message names the extra option in either case.
        for (const bool before : {false, true}) {
            std::vector<std::string> args = {"--replay", "r.djr"};
            args.insert(before ? args.begin() : args.end(), extra.begin(), extra.end());
            EXPECT_FALSE(parse(args, error)) << extra[0];
            EXPECT_EQ(error,
                      extra[0] + " cannot go with --replay: the recording says how its session is played");
        }
    }
}

// A file of taps is read only when it is a regular file of a sane size.
TEST(Options, TapsComeFromARegularFileOnly) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("dj-taps-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "taps.txt").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before parse
    // reads it. The line starting with # is skipped although it holds words and a comma, which
    // leaves three taps: two by the second and one at frame 300.
    std::ofstream(file) << "# play, then tap\n3s@resumeBtn\n4s 300\n";
    std::string error;
    const auto o = parse({"--taps", file}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->taps.size(), 3u);
    const std::string fifo = (folder / "fifo").string();
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a reader
    // that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // One byte more than 1 MiB, all blanks. Nothing in it is a malformed tap, so the refusal has
    // to come from the file itself.
    std::ofstream(folder / "big.txt") << std::string((1 << 20) + 1, ' ');
    for (const std::string& bad :
         {folder.string(), fifo, std::string("/dev/zero"), (folder / "big.txt").string()}) {
        EXPECT_FALSE(parse({"--taps", bad}, error)) << bad;
        // The wording matters: it shows that the argument was treated as a file that could not be
        // read, not as a malformed tap.
        EXPECT_NE(error.find("cannot read the taps' file"), std::string::npos) << error;
    }
    std::filesystem::remove_all(folder);
}

// The folders a session writes in are checked before it is played.
TEST(Options, TheFoldersToWriteInAreCheckedFirst) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("dj-out-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "file").string();
    std::ofstream(file) << "x";
    // Fills in just the two paths and gives the error text, or an empty string when the check
    // passes. A path left empty is not complained about.
    const auto check = [](const std::string& dataDir, const std::string& record) {
        Options o;
        o.dataDir = dataDir;
        o.record = record;
        const Status checked = checkOutputFolders(o);
        return checked ? std::string() : checked.error();
    };
    // The recording does not exist yet and need not: what counts is that the folder it goes into
    // is there.
    EXPECT_EQ(check(folder.string(), (folder / "r.djr").string()), "");
    EXPECT_EQ(check((folder / "new" / "data").string(), ""), "") << "a missing data folder is made";
    EXPECT_TRUE(std::filesystem::is_directory(folder / "new" / "data"));
    EXPECT_EQ(check(file, ""), "the data folder: " + file + " is not a folder");
    // A folder cannot be made below a plain file, so making it fails, unlike the missing folders
    // two checks above.
    EXPECT_NE(check(file + "/sub", "").find("cannot make"), std::string::npos);
    EXPECT_EQ(check("", folder.string()), "--record " + folder.string() + " is a folder, not a file");
    // A recording's missing folder is reported and not made, in contrast to the data folder.
    EXPECT_EQ(check("", (folder / "none" / "r.djr").string()),
              "--record " + (folder / "none" / "r.djr").string() + ": there is no folder " +
                  (folder / "none").string());
    // Here the parent exists but is a plain file, which gets a message of its own instead of
    // "there is no folder".
    EXPECT_NE(check("", file + "/r.djr").find("is not a folder"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(Options, TheFontsFolderComesFromTheEnvironmentUnlessGiven) {
    // The last argument, 1, replaces a value already set in the shell that runs the tests, so the
    // result does not depend on it.
    setenv("DRIFTJUMP_FONTS", "/env/fonts", 1);
    std::string error;
    EXPECT_EQ(parse({}, error)->fontsDir, "/env/fonts");
    EXPECT_EQ(parse({"--fonts", "/cli"}, error)->fontsDir, "/cli");
    // The environment belongs to the whole process, so the variable would otherwise reach the
    // tests that run after this one.
    unsetenv("DRIFTJUMP_FONTS");
}

// Each option of the table shows in --help and, given a good value, changes
// what the options say; one without its value is refused by name.
TEST(Options, EveryOptionOfTheTableIsInTheHelpAndIsParsed) {
    // An option that takes a value needs an entry here, and the value must lead to options that
    // differ from the defaults. A --window of 540x960, for example, would fail as having changed
    // nothing.
    const std::map<std::string_view, std::string> goodValue = {
        {"--frames", "5"},
        {"--fixed-dt", "0.5"},
        {"--seed", "0"},
        {"--data-dir", "/d"},
        {"--assets", "/a"},
        {"--lang", "de"},
        {"--scene", "Gallery"},
        {"--taps", "10"},
        {"--window", "720x1280"},
        {"--safe-area", "0,90,0,60"},
        {"--fps", "30"},
        {"--screenshot", "a.png"},
        {"--ui-tree", "a.json"},
        {"--fonts", "/f"},
        {"--autoplay-miss", "0.5"},
        {"--autoplay-jitter", "30"},
        {"--runs", "3"},
        {"--ads", "never"},
        {"--ads-ready-after", "2"},
        {"--review", "error"},
        {"--record", "r.bin"},
        {"--replay", "r.bin"},
        {"--date", "2024-02-29"},
        {"--challenge", "77:500"},
    };
    const std::string help = usage();
    std::string error;
    const Options defaults = parse({}, error).value();
    for (const CommandLineOption& option : commandLineOptions()) {
        const std::string name(option.name);
        // The help lists a name after two spaces, followed by a comma and a space when a short
        // name comes next.
        EXPECT_NE(help.find("  " + name + (option.shortName.empty() ? "" : ", ")), std::string::npos) << name;
        std::vector<std::string> args = {name};
        // An empty placeholder marks a switch, which is parsed on its own. With a placeholder, the
        // name alone must be refused first.
        if (!option.placeholder.empty()) {
            ASSERT_TRUE(goodValue.contains(option.name)) << name << " needs a good value in this test";
            args.push_back(goodValue.at(option.name));
            EXPECT_FALSE(parse({name}, error)) << name;
            EXPECT_EQ(error, name + " needs a value");
        }
        const auto parsed = parse(args, error);
        ASSERT_TRUE(parsed) << name << ": " << error;
        EXPECT_NE(*parsed, defaults) << name << " changed nothing";
        if (!option.shortName.empty()) {
            // The short name is given without a value, so this works for switches; a short name on
            // an option that takes a value would fail here.
            EXPECT_EQ(parse({std::string(option.shortName)}, error), parsed);
        }
    }
    EXPECT_FALSE(parse({"--bogus"}, error));
    EXPECT_EQ(error, "unknown option --bogus");
}

TEST(Options, ABadValueIsRefusedWithWhatWasExpected) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Messages are compared whole, so a change to a limit or its wording in the parser has to be
    // made here too. 2023 is no leap year, which is why its 29 February is refused while that of
    // 2024 serves as a good value above. In the last row the message names --fps, the option
    // lacking its value, not the switch before it.
    const std::vector<Case> cases = {
        {{"--frames", "2.5"}, "bad value for --frames: 2.5 (expected a whole number from 0 to 10^15)"},
        {{"--fixed-dt", "0"}, "bad value for --fixed-dt: 0 (expected seconds above 0, at most 1)"},
        {{"--seed", "-1"}, "bad value for --seed: -1 (expected a whole number from 0 to 2^64 - 1)"},
        {{"--window", "540"}, "bad value for --window: 540 (expected WxH, such as 540x960)"},
        {{"--fps", "0.5"}, "bad value for --fps: 0.5 (expected frames per second, at least 1)"},
        {{"--autoplay-miss", "2"}, "bad value for --autoplay-miss: 2 (expected a share from 0 to 1)"},
        {{"--autoplay-jitter", "-1"},
         "bad value for --autoplay-jitter: -1 (expected milliseconds from 0 to 10000)"},
        {{"--runs", "0"}, "bad value for --runs: 0 (expected a whole number from 1)"},
        {{"--ads", "sometimes"}, "bad value for --ads: sometimes (expected ok, never, fail or skip)"},
        {{"--ads-ready-after", "-1"}, "bad value for --ads-ready-after: -1 (expected seconds, 0 or more)"},
        {{"--review", "never"}, "bad value for --review: never (expected ok or error)"},
        {{"--date", "2023-02-29"}, "bad value for --date: 2023-02-29 (expected a day as YYYY-MM-DD)"},
        {{"--taps", "3@540"}, "bad tap '3@540': a point is X,Y on the 1080x1920 canvas"},
        {{"--headless", "--fps"}, "--fps needs a value"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.args[0];
        EXPECT_EQ(error, c.error);
    }
}

// The page's query names options without their dashes; it reaches only the
// options meant for the page, and a switch is off at 0 or false.
TEST(Options, ThePageQueryBecomesTheOptionsItMayGive) {
    struct Case {
        std::vector<std::string> query;
        std::vector<std::string> args;
    };
    // In the second row only "verbose=yes" leaves a switch behind. In the third, options not open
    // to the page and unknown names vanish silently, but "runs" without an equals sign stays, with
    // an empty value.
    const std::vector<Case> cases = {
        {{"autoplay=1", "autoplay-miss=0.2", "seed=3", "lang=de"},
         {"--autoplay", "--autoplay-miss", "0.2", "--seed", "3", "--lang", "de"}},
        {{"autoplay=0", "verbose=false", "verbose=yes"}, {"--verbose"}},
        {{"frames=5", "data-dir=/x", "help=1", "h=1", "utm_source=mail", "runs"}, {"--runs", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(argumentsFromQuery(c.query), c.args);
}

// A bad value in the query costs only its own option, and is named.
TEST(Options, ABadValueInThePageQueryLeavesTheOtherOptionsStanding) {
    // The bad values stand between two good ones, so the language shows that reading goes on after
    // a refusal.
    const QueryOptions bad = optionsFromQuery({"autoplay=1", "seed=abc", "runs=-1", "lang=de"});
    EXPECT_TRUE(bad.options.autoplay);
    EXPECT_EQ(bad.options.language, "de");
    EXPECT_FALSE(bad.options.seedGiven);
    // The default is -1 as well, the very value given, so it is the second entry in `problems`
    // that shows the refusal.
    EXPECT_EQ(bad.options.runs, Options{}.runs);
    EXPECT_EQ(bad.problems, (std::vector<std::string>{
                                "bad value for --seed: abc (expected a whole number from 0 to 2^64 - 1)",
                                "bad value for --runs: -1 (expected a whole number from 1)"}));

    // A name that is no option, like utm_source, is dropped without being listed as a problem.
    const QueryOptions good = optionsFromQuery({"seed=3", "runs=2", "utm_source=mail"});
    EXPECT_TRUE(good.problems.empty());
    EXPECT_EQ(good.options.seed, 3u);
    EXPECT_EQ(good.options.runs, 2);
}

// A tap with neither a point nor an element goes to the middle of the screen; the two helpers
// below set one of them each.
ScriptedTap middle(double frame) {
    return {frame, std::nullopt, ""};
}
ScriptedTap at(double frame, float x, float y) {
    return {frame, Vec2{x, y}, ""};
}
ScriptedTap on(double frame, const char* element) {
    return {frame, std::nullopt, element};
}

TEST(Options, TapsByFrameOrSecondInTheMiddleAtACanvasPointOrOnANamedElement) {
    struct Case {
        const char* text;
        std::vector<ScriptedTap> taps;
    };
    // At a frame time of 0.5 s.
    const std::vector<Case> cases = {
        {"10, 2s", {middle(10), middle(4)}},
        {"3s@resumeBtn,4s", {on(6, "resumeBtn"), middle(8)}},
        {"90@540,1500", {at(90, 540, 1500)}},
        {"90@540, 1500 91", {at(90, 540, 1500), middle(91)}},
        {"1.5s@0,1920,2@1080,0", {at(3, 0, 1920), at(2, 1080, 0)}},
        {"7@Star_5 8@inf", {on(7, "Star_5"), on(8, "inf")}},
    };
    // A comma separates taps but also X from Y. In "1.5s@0,1920,2@1080,0" the number after "0,"
    // completes the point, and the 2 then starts a new tap. The taps stay in the order written,
    // here frame 3 before frame 2.
    for (const Case& c : cases) {
        std::string error;
        // Seconds are divided by the frame time: at 0.5 s, "2s" becomes frame 4 and "1.5s" frame
        // 3. A plain number is already a frame.
        auto o = parse({"--fixed-dt", "0.5", "--taps", c.text}, error);
        ASSERT_TRUE(o) << c.text << ": " << error;
        EXPECT_EQ(o->taps, c.taps) << c.text;
    }
    // The earlier fractions of the screen ("@0.5:0.5") are no longer a form.
    for (const char* bad : {"3@", "3@0.5:0.5", "3@540", "3@540,", "3@540,2s", "3@1081,5", "3@5,1921",
                            "3@-1,5", "@resumeBtn", "x@resumeBtn", "3@resume!", "-2", "inf", "nan"}) {
        // 1081 and 1921 lie one past the canvas, whose edges 1080 and 1920 are accepted above. In
        // "3@540,2s" the comma promises a Y, and "2s" is not one. "@resumeBtn" has no time, and
        // "inf" is refused as a time although it passes as an element's name after the @.
        std::string error;
        EXPECT_FALSE(parse({"--taps", bad}, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(Options, AutoplaySkillAndTheNumberOfRuns) {
    std::string error;
    auto defaults = parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->autoplayMiss, 0.0);
    EXPECT_EQ(defaults->autoplayJitterMs, 0.0);
    // --runs accepts whole numbers from 1, so -1 cannot be mistaken for a count given on the
    // command line.
    EXPECT_EQ(defaults->runs, -1);
    auto o =
        parse({"--autoplay", "--autoplay-miss", "0.05", "--autoplay-jitter", "30", "--runs", "50"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->autoplay);
    EXPECT_DOUBLE_EQ(o->autoplayMiss, 0.05);
    EXPECT_DOUBLE_EQ(o->autoplayJitterMs, 30.0);
    EXPECT_EQ(o->runs, 50);
    // The miss share must lie within 0 to 1 and the jitter must not be negative; the number of
    // runs has to be whole and at least 1.
    const std::vector<std::vector<std::string>> bad = {
        {"--autoplay-miss", "1.5"},
        {"--autoplay-miss", "-0.1"},
        {"--autoplay-miss", "nan"},
        {"--autoplay-jitter", "-1"},
        {"--autoplay-jitter", "fast"},
        {"--runs", "0"},
        {"--runs", "2.5"},
        {"--runs"},
    };
    for (const auto& args : bad) {
        EXPECT_FALSE(parse(args, error)) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

TEST(Options, TheLocalReviewAndTheRatePrompt) {
    std::string error;
    auto defaults = parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->reviewMode, "ok");
    EXPECT_FALSE(defaults->rateMe);
    auto o = parse({"--review", "error", "--rate-me"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->reviewMode, "error");
    EXPECT_TRUE(o->rateMe);
    EXPECT_FALSE(parse({"--review", "never"}, error));
    // The message lists the accepted words, so a mistyped mode tells the user what to write.
    EXPECT_NE(error.find("ok or error"), std::string::npos);
    EXPECT_FALSE(parse({"--review"}, error));
}

}  // namespace
}  // namespace dj
