#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include "SampleRecords.h"
#include "TestFiles.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/ProgressText.h"

namespace dj::nrbf::test {
namespace {

struct MonoRun {
    int status;
    std::string output;
};

// Runs the reference program; stderr is kept apart so that it shows up in
// the test log but never in the compared output.
MonoRun reference(const std::string& arguments) {
    const std::string command = std::string("'") + DJ_MONO + "' '" + DJ_PROGRESS_EXE + "' " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "popen failed"};
    MonoRun run{0, {}};
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ReferenceSerializer, ItsStreamsReadFieldForField) {
    TempDir dir;
    ASSERT_EQ(reference("write '" + dir.path().string() + "'").status, 0);
    for (const auto& sample : sampleRecords()) {
        SCOPED_TRACE(sample.name);
        const auto bytes = readBytes(dir / (sample.name + ".dat"));
        const auto decoded = decodeProgress(bytes);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded.value(), sample.record);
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
    EXPECT_EQ(encodeDataVersion(DataVersion{}), version);
}

TEST(ReferenceSerializer, ReadsOurStreams) {
    std::vector<SampleRecord> records = sampleRecords();
    GameProgressData longLists;
    longLists.unlockedCharacters.clear();
    for (int i = 1; i <= 600; ++i) longLists.unlockedCharacters.push_back("Character_" + std::to_string(i));
    longLists.currentCharacter = "Character_600";
    longLists.unlockedLevels = {"Level_1", "Level_2", "Level_3"};
    longLists.currentLevel = NullableString();
    records.push_back({"long-lists", longLists, false});
    GameProgressData repeated;
    repeated.unlockedCharacters = {"Same", "Same", "Level_1"};
    repeated.unlockedLevels = {"Same", "Level_1"};
    repeated.currentCharacter = "Level_1";
    repeated.saveTime = localNow();
    records.push_back({"repeated", repeated, false});

    TempDir dir;
    for (const auto& sample : records) {
        SCOPED_TRACE(sample.name);
        const std::string file = dir / ("ours-" + sample.name + ".dat");
        writeBytes(file, encodeProgress(sample.record));
        const MonoRun shown = reference("show '" + file + "'");
        ASSERT_EQ(shown.status, 0) << shown.output;
        EXPECT_EQ(shown.output, formatProgress(sample.record));
    }
    const std::string file = dir / "ours-dataversion.dat";
    writeBytes(file, encodeDataVersion(DataVersion{}));
    const MonoRun shown = reference("show '" + file + "'");
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.output, formatDataVersion(DataVersion{}));
}

}  // namespace
}  // namespace dj::nrbf::test
