#include <gtest/gtest.h>

#include <filesystem>

#include "TestFiles.h"
#include "nrbf/SaveFile.h"

namespace dj::nrbf::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', 0, 1, 2};

TEST(SaveAtomically, WritesAndReplacesLeavingNoTemporary) {
    TempDir dir;
    const std::string path = dir / "GameProgress.dat";
    ASSERT_TRUE(saveAtomically(path, kOld).ok());
    const auto saved = saveAtomically(path, kNew);
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(readBytes(path), kNew);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(SaveAtomically, FailureReturnsAnErrorAndKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir / "GameProgress.dat";
    writeBytes(path, kOld);

    // The temporary name is taken by a folder: the file cannot be created.
    const std::string temp = temporaryName(path, processTag());
    fs::create_directory(temp);
    const auto blocked = saveAtomically(path, kNew);
    ASSERT_FALSE(blocked.ok());
    EXPECT_NE(blocked.error().find("cannot create " + temp), std::string::npos) << blocked.error();
    EXPECT_EQ(readBytes(path), kOld);
    fs::remove(temp);

    // A file of that name is a leftover of this process's own: it goes.
    writeBytes(temp, kOld);
    ASSERT_TRUE(saveAtomically(path, kNew).ok());
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(readBytes(path), kNew);
    writeBytes(path, kOld);

    // The rename itself fails (a non-empty folder stands at the target): the
    // temporary file is cleaned up and the folder is untouched.
    const std::string folderTarget = dir / "occupied";
    fs::create_directories(fs::path(folderTarget) / "inside");
    const auto renamed = saveAtomically(folderTarget, kNew);
    ASSERT_FALSE(renamed.ok());
    EXPECT_NE(renamed.error().find("cannot rename over " + folderTarget), std::string::npos)
        << renamed.error();
    EXPECT_FALSE(fs::exists(temporaryName(folderTarget, processTag())));
    EXPECT_TRUE(fs::exists(fs::path(folderTarget) / "inside"));
    EXPECT_EQ(readBytes(path), kOld);
}

TEST(SaveAtomically, UnwritableFolderIsAnError) {
    // Tests run as root, so permissions prove nothing; a missing folder and a
    // "folder" that is a regular file fail for everyone.
    TempDir dir;
    const std::string file = dir / "plain-file";
    writeBytes(file, kOld);
    for (const std::string& path : {dir / "missing/GameProgress.dat", file + "/GameProgress.dat"}) {
        SCOPED_TRACE(path);
        const auto result = saveAtomically(path, kNew);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().find(temporaryName(path, processTag())), std::string::npos)
            << result.error();
    }
    EXPECT_EQ(readBytes(file), kOld);
}

TEST(ReadFile, MissingFileIsAnError) {
    TempDir dir;
    const auto result = readFile(dir / "nothing");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("cannot open"), std::string::npos);
}

std::tm at(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(SetAside, NameCarriesTheLocalTime) {
    EXPECT_EQ(setAsideName("/save/GameProgress.dat", at(2024, 3, 7, 9, 5, 1)),
              "/save/GameProgress.dat.unreadable-20240307-090501");
}

TEST(SetAside, MovesTheFileAndNeverOverwrites) {
    TempDir dir;
    const std::string path = dir / "GameProgress.dat";
    const std::tm when = at(2024, 12, 22, 18, 38, 0);
    writeBytes(path, kOld);
    const auto first = setAsideUnreadable(path, when);
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_EQ(first.value(), path + ".unreadable-20241222-183800");
    EXPECT_FALSE(fs::exists(path));

    // A second unreadable file within the same second gets its own name.
    writeBytes(path, kNew);
    const auto second = setAsideUnreadable(path, when);
    ASSERT_TRUE(second.ok()) << second.error();
    EXPECT_EQ(second.value(), path + ".unreadable-20241222-183800-2");
    EXPECT_EQ(readBytes(first.value()), kOld);
    EXPECT_EQ(readBytes(second.value()), kNew);

    const auto missing = setAsideUnreadable(path, when);
    EXPECT_FALSE(missing.ok());
}

TEST(SetAside, CurrentTimeVariantUsesTheSameScheme) {
    TempDir dir;
    const std::string path = dir / "GameProgress.dat";
    writeBytes(path, kOld);
    const auto moved = setAsideUnreadable(path);
    ASSERT_TRUE(moved.ok()) << moved.error();
    EXPECT_EQ(moved.value().rfind(path + ".unreadable-20", 0), 0u) << moved.value();
    EXPECT_EQ(moved.value().size(), path.size() + std::string(".unreadable-YYYYMMDD-HHMMSS").size());
}

}  // namespace
}  // namespace dj::nrbf::test
