/*
 * Checks the progress and data version codecs against a reference program run under Mono, in both
 * directions. The first test decodes the streams the reference writes, the second lets the
 * reference read ours, and the third compares how both sides take unusual or refused streams. Each
 * test works in its own temporary folder and runs the reference through the shell. Expected text
 * comes either from the codec's own formatters, for the show command, or from dumped(), which
 * rebuilds the layout of the dump command.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "SampleRecords.h"
#include "TestFiles.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/ProgressText.h"
#include "support/CommandRun.h"

namespace dj::nrbf::test {
namespace {

using MonoRun = dj::testing::CommandRun;

// Runs the reference program; stderr is kept apart so that it shows up in
// the test log but never in the compared output.
MonoRun reference(const std::string& arguments) {
    // Only the two program paths are quoted here. The arguments reach the shell as they are, so
    // callers quote their own paths.
    const std::string command = std::string("'") + DJ_MONO + "' '" + DJ_PROGRESS_EXE + "' " + arguments;
    return dj::testing::runCommand(command);
}

// Single quotes keep spaces and dollar signs literal for the shell. The path itself must hold no
// single quote, which would end the quoting early.
std::string shellQuoted(const std::string& path) {
    return "'" + path + "'";
}

// What the reference program's dump prints for one file, by file name.
std::map<std::string, std::string> dumps(const std::vector<std::string>& files) {
    // All files go into one command, so the reference program starts once however many there are.
    // Its output is then split at the header lines.
    std::string arguments = "dump";
    for (const auto& file : files) arguments += " " + shellQuoted(file);
    const MonoRun run = reference(arguments);
    EXPECT_EQ(run.status, 0);
    std::map<std::string, std::string> byName;
    // Points at the text of the file being read. It stays valid while more names are added,
    // because inserting into a std::map does not move its elements.
    std::string* current = nullptr;
    std::size_t at = 0;
    while (at < run.output.size()) {
        const std::size_t end = run.output.find('\n', at);
        // The last line may lack a newline: find then gives npos, the rest is taken whole and the
        // loop ends.
        const std::string line =
            run.output.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? run.output.size() : end + 1;
        // A header such as "== a.dat" opens the entry "a.dat". Lines before the first header are
        // dropped, and each kept line gets its newline back.
        if (line.rfind("== ", 0) == 0)
            current = &byName[line.substr(3)];
        else if (current)
            *current += line + "\n";
    }
    return byName;
}

// A null prints as a bare null, while a string with the text null prints in quotes, so the two
// stay apart. Quotes and backslashes get a backslash in front: a"b becomes "a\"b".
std::string quotedName(const NullableString& s) {
    if (s.isNull()) return "null";
    std::string out = "\"";
    for (char c : s.str()) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// An empty list gives [], and a null followed by A gives [null,"A"].
std::string quotedList(const std::vector<NullableString>& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + quotedName(list[i]);
    return out + "]";
}

// The lines of the reference program's dump for a progress record.
std::string dumped(const GameProgressData& p) {
    const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    return "saveTime=" + std::to_string(p.saveTime.ticks) +
           " kind=" + std::to_string(static_cast<int>(p.saveTime.kind)) +
           "\ncurrentStars=" + std::to_string(p.currentStars) + "\ntopScore=" + std::to_string(p.topScore) +
           "\nlastScore=" + std::to_string(p.lastScore) +
           "\nunlockedCharacters=" + quotedList(p.unlockedCharacters) +
           "\ncurrentCharacter=" + quotedName(p.currentCharacter) +
           "\nunlockedLevels=" + quotedList(p.unlockedLevels) +
           "\ncurrentLevel=" + quotedName(p.currentLevel) + "\nisSoundOn=" + flag(p.isSoundOn) +
           "\nisTutorialTapShown=" + flag(p.isTutorialTapShown) +
           "\nrateMeCount=" + std::to_string(p.rateMeCount) + "\n";
}

// The reference has to write its samples before anything can be read, so a failed run ends the
// test at once.
TEST(ReferenceSerializer, ItsStreamsReadFieldForField) {
    TempDir dir;
    ASSERT_EQ(reference("write '" + dir.path().string() + "'").status, 0);
    for (const auto& sample : sampleRecords()) {
        SCOPED_TRACE(sample.name);
        const auto bytes = readBytes(dir / (sample.name + ".dat"));
        const auto decoded = decodeProgress(bytes);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded.value(), sample.record);
        // Only samples marked sameBytes must encode to identical bytes; for the others, equal
        // fields after decoding are enough.
        if (sample.sameBytes) {
            EXPECT_EQ(encodeProgress(sample.record), bytes);
        }
        // The kept copies in tests/nrbf/golden are still what the reference writes.
        EXPECT_EQ(golden("mono-" + sample.name + ".dat"), bytes);
    }
    const auto version = readBytes(dir / "dataversion.dat");
    const auto decoded = decodeDataVersion(version);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value(), (DataVersion{1, 0}));
    // A default DataVersion must encode to the very bytes that were just decoded as 1 and 0.
    EXPECT_EQ(encodeDataVersion(DataVersion{}), version);
}

TEST(ReferenceSerializer, ReadsOurStreams) {
    std::vector<SampleRecord> records = sampleRecords();
    // Lists of 600 and 3 names with a null current level, and a current character that repeats the
    // last list entry.
    GameProgressData longLists;
    longLists.unlockedCharacters.clear();
    for (int i = 1; i <= 600; ++i) longLists.unlockedCharacters.push_back("Character_" + std::to_string(i));
    longLists.currentCharacter = "Character_600";
    longLists.unlockedLevels = {"Level_1", "Level_2", "Level_3"};
    longLists.currentLevel = NullableString();
    records.push_back({"long-lists", longLists, false});
    // The same text occurs twice in one list, again in the other list and in a single field, so
    // repeats must come back as equal text wherever they stand.
    GameProgressData repeated;
    repeated.unlockedCharacters = {"Same", "Same", "Level_1"};
    repeated.unlockedLevels = {"Same", "Level_1"};
    repeated.currentCharacter = "Level_1";
    // Taken once and kept in the record, so the stream and both expected texts share the same
    // instant.
    repeated.saveTime = localNow();
    records.push_back({"repeated", repeated, false});

    TempDir dir;
    std::vector<std::string> files;
    for (const auto& sample : records) {
        SCOPED_TRACE(sample.name);
        const std::string file = dir / ("ours-" + sample.name + ".dat");
        writeBytes(file, encodeProgress(sample.record));
        // Collected for the single dump run after the loop.
        files.push_back(file);
        const MonoRun shown = reference("show '" + file + "'");
        ASSERT_EQ(shown.status, 0) << shown.output;
        EXPECT_EQ(shown.output, formatProgress(sample.record));
    }
    // Null names and null entries, which the lines of show print as empty names.
    const auto theirs = dumps(files);
    // The files were named from the same samples, so each has an entry; at() throws, and so fails
    // the test, if the dump left one out.
    for (const auto& sample : records) {
        SCOPED_TRACE(sample.name);
        EXPECT_EQ(theirs.at("ours-" + sample.name + ".dat"), dumped(sample.record));
    }
    const std::string file = dir / "ours-dataversion.dat";
    writeBytes(file, encodeDataVersion(DataVersion{}));
    const MonoRun shown = reference("show '" + file + "'");
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.output, formatDataVersion(DataVersion{}));
}

// The rule for the reader: a stream the reference serializer loads, we load
// with the same field values; one it refuses (named refused-*) we refuse too.
// The reference program makes these streams with other formatter settings,
// by patching what it wrote, or byte by byte.
TEST(ReferenceSerializer, StreamsUnlikeOursReadAsItReadsThem) {
    TempDir dir;
    ASSERT_EQ(reference("unusual '" + dir.path().string() + "'").status, 0);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files.push_back(entry.path().string());
    // A directory is listed in no fixed order, so sorting makes the runs repeatable.
    std::sort(files.begin(), files.end());
    // Without a minimum, an empty folder would let the loop below pass without checking anything.
    ASSERT_GE(files.size(), 20u);
    const auto expected = dumps(files);
    for (const auto& file : files) {
        const std::string name = std::filesystem::path(file).filename().string();
        SCOPED_TRACE(name);
        const auto bytes = readBytes(file);
        const std::string& theirs = expected.at(name);
        // The kept copies in tests/nrbf/golden are still what the reference writes.
        if (name == "types-when-needed.dat" || name == "xsd-string.dat") {
            EXPECT_EQ(golden("mono-" + name), bytes);
        }
        // Both decoders try every stream. The file name tells whether it must be refused, and the
        // start of the dump tells which of the two results counts.
        const auto progress = decodeProgress(bytes);
        const auto version = decodeDataVersion(bytes);
        if (name.rfind("refused-", 0) == 0) {
            EXPECT_EQ(theirs.rfind("refused: ", 0), 0u) << "the reference serializer reads it:\n" << theirs;
            // The message is built only when the check fails, which is when progress holds a value
            // to print.
            EXPECT_FALSE(progress.ok()) << dumped(progress.value());
            EXPECT_FALSE(version.ok());
            continue;
        }
        // A dump that starts with major= is a data version; anything else that was not refused
        // must be a progress record.
        if (theirs.rfind("major=", 0) == 0) {
            ASSERT_TRUE(version.ok()) << version.error();
            EXPECT_EQ(formatDataVersion(version.value()), theirs);
            continue;
        }
        ASSERT_TRUE(progress.ok()) << progress.error() << "\nthe reference serializer reads:\n" << theirs;
        EXPECT_EQ(dumped(progress.value()), theirs);
    }
}

}  // namespace
}  // namespace dj::nrbf::test
