// The slower platforms' best, in a file of its own: what it reads, what it
// keeps, and a file it cannot read.
#include "game/core/SlowerBest.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "nrbf/DataFolder.h"

namespace dj::testing {
namespace {

namespace fs = std::filesystem;

// One line feed at the end is allowed. 2147483647 is the largest 32-bit int, so the refused
// 2147483648 is the first number that would overflow it.
TEST(SlowerBestText, OnlyALineOfDigitsIsAScore) {
    EXPECT_EQ(parseSlowerBest("0\n").value(), 0);
    EXPECT_EQ(parseSlowerBest("2147483647").value(), 2147483647);
    for (const char* bad : {"", "\n", "-1", "12 ", "1e3", "2147483648", "12\n13\n", "\x89PNG"})
        EXPECT_FALSE(parseSlowerBest(bad)) << bad;
}

TEST(SlowerBestFile, KeepsOnlyABetterScoreAndSetsAsideWhatItCannotRead) {
    // The process id keeps test runs going on at the same time in separate folders.
    const fs::path folder = fs::temp_directory_path() / ("dj-slower-best-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    nrbf::DataFolder files(folder.string(), true);

    SlowerBest best(&files);
    best.load();
    EXPECT_EQ(best.best(), 0) << "no file yet";
    EXPECT_TRUE(best.offer(12));
    // An equal score is not a better one: offer() is true only when the best goes up.
    EXPECT_FALSE(best.offer(12));
    EXPECT_FALSE(best.offer(3));
    // A second object over the same folder finds the 12, so offer() itself wrote the file.
    SlowerBest again(&files);
    again.load();
    EXPECT_EQ(again.best(), 12);

    std::ofstream(folder / "SlowerBest.txt") << "twelve\n";
    std::string note;
    // The object still holds 12 from its first load; an unreadable file must bring it back to 0.
    again.load(&note);
    EXPECT_EQ(again.best(), 0);
    EXPECT_NE(note.find("slower"), std::string::npos) << note;
    EXPECT_FALSE(fs::exists(folder / "SlowerBest.txt")) << "set aside";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace dj::testing
