// Runs the driftjump-save executable as a process.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>

#include "TestFiles.h"
#include "support/CommandRun.h"

namespace dj::nrbf::test {
namespace {

// stdout and stderr together
using ToolRun = dj::testing::CommandRun;

// Only the tool's own path is quoted here. `arguments` reaches the shell as it stands, so callers
// pass file names through quoted() or goldenPath().
ToolRun tool(const std::string& arguments) {
    const std::string command = std::string("'") + DJ_SAVE_TOOL + "' " + arguments + " 2>&1";
    return dj::testing::runCommand(command);
}

// Has no escape for a single quote: one inside `path` would end the quoting early.
std::string quoted(const std::string& path) {
    return "'" + path + "'";
}
std::string goldenPath(const std::string& name) {
    return quoted(std::string(DJ_NRBF_GOLDEN_DIR) + "/" + name);
}

TEST(SaveTool, ShowPrintsEveryFieldInOrder) {
    const ToolRun many = tool("show " + goldenPath("mono-many.dat"));
    EXPECT_EQ(many.status, 0);
    // The whole output is compared, so the order of the lines and the last newline count too.
    // saveTime is in ticks of 100 ns: its last seven digits, 1234567, come back as the fraction of
    // the second.
    EXPECT_EQ(many.output,
              "saveTime=638700000001234567 kind=2 (2024-12-17 02:40:00.1234567)\n"
              "currentStars=-2147483648\n"
              "topScore=2147483647\n"
              "lastScore=-1\n"
              "unlockedCharacters=Character_1,Character_3,Character_2,Character_5,Character_4\n"
              "currentCharacter=Character_2\n"
              "unlockedLevels=Level_1,Level_2,Level_3,Level_4,Level_5,Level_6,Level_7,Level_8,Level_9\n"
              "currentLevel=Character_3\n"
              "isSoundOn=false\n"
              "isTutorialTapShown=false\n"
              "rateMeCount=5\n");
    const ToolRun nulls = tool("show " + goldenPath("mono-nulls.dat"));
    EXPECT_EQ(nulls.status, 0);
    // The newlines around each empty value prove that nothing is printed after the equals sign,
    // for null lists as for null strings.
    EXPECT_NE(nulls.output.find("\nunlockedCharacters=\ncurrentCharacter=\nunlockedLevels=\ncurrentLevel=\n"),
              std::string::npos)
        << nulls.output;
}

TEST(SaveTool, CheckTellsProgressVersionAndGarbageApart) {
    const ToolRun progress = tool("check " + goldenPath("mono-defaults.dat"));
    EXPECT_EQ(progress.status, 0);
    EXPECT_NE(progress.output.find("valid progress file"), std::string::npos) << progress.output;
    const ToolRun version = tool("check " + goldenPath("mono-dataversion.dat"));
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.output.find("valid data-version file (1.0)"), std::string::npos) << version.output;

    TempDir dir;
    // The first byte passes as the header's record type. The root id then needs four bytes from
    // offset 1, and only two are left.
    writeBytes(dir / "garbage.dat", {0, 1, 2});
    const ToolRun garbage = tool("check " + quoted(dir / "garbage.dat"));
    EXPECT_EQ(garbage.status, 1);
    EXPECT_NE(garbage.output.find("offset 1: stream ends inside a 32-bit value"), std::string::npos)
        << garbage.output;
    const ToolRun missing = tool("check " + quoted(dir / "missing.dat"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("cannot open"), std::string::npos) << missing.output;
    // show wants a progress record, not just any valid file.
    const ToolRun wrongKind = tool("show " + goldenPath("mono-dataversion.dat"));
    EXPECT_EQ(wrongKind.status, 1);
    EXPECT_NE(wrongKind.output.find("root object is a DataVersion, not a GameProgressData"),
              std::string::npos);
}

// What is no regular file is refused at once, whatever stands there.
TEST(SaveTool, RefusesWhatIsNoRegularFile) {
    TempDir dir;
    // Opening a FIFO for reading normally blocks until a writer comes, and none comes here: a tool
    // that opened the path before looking at its type would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // Both pairs must have the same type for the braced list to compile, hence string() on the
    // folder's path.
    for (const auto& [path, why] : {std::pair{dir / "fifo", "it is not a regular file"},
                                    std::pair{dir.path().string(), "it is a folder"}}) {
        const ToolRun run = tool("check " + quoted(path));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(why), std::string::npos) << run.output;
    }
}

TEST(SaveTool, NewWritesTheDefaultRecord) {
    TempDir dir;
    const ToolRun created = tool("new " + quoted(dir / "GameProgress.dat"));
    EXPECT_EQ(created.status, 0) << created.output;
    EXPECT_EQ(readBytes(dir / "GameProgress.dat"), golden("mono-defaults.dat"));
    // The parent folders do not exist, and the tool must fail rather than make them.
    EXPECT_EQ(tool("new " + quoted(dir / "no/such/folder.dat")).status, 1);
}

TEST(SaveTool, UsageAndBadArguments) {
    const ToolRun help = tool("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("usage: driftjump-save"), std::string::npos);
    // Status 2 marks a wrong command line, apart from status 1 for a file that cannot be read,
    // written or accepted.
    EXPECT_EQ(tool("").status, 2);
    EXPECT_EQ(tool("frobnicate x").status, 2);
}

}  // namespace
}  // namespace dj::nrbf::test
