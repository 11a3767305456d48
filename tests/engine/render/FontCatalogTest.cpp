/*
 * Checks how a text table of fonts becomes, for one role, an ordered list of file paths that exist
 * on disk. Each test parses or loads a table and then asks the resulting catalog for its faces,
 * its paths or its error message. The tests work in a temporary folder with two subfolders, which
 * the fixture creates before each test and deletes afterwards.
 */
#include "engine/render/FontCatalog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace dj {
namespace {

namespace fs = std::filesystem;

class FontCatalogTest : public ::testing::Test {
  protected:
    FontCatalogTest() {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("driftjump-fonts-" + std::to_string(::getpid()));
        fs::create_directories(dir / "a");
        fs::create_directories(dir / "b");
    }
    ~FontCatalogTest() override { fs::remove_all(dir); }
    // The content is no real font: resolving only needs the file to exist.
    void touch(const fs::path& p) { std::ofstream(p) << "font"; }

    fs::path dir;
};

TEST_F(FontCatalogTest, ResolvesARoleToItsExistingFilesInOrder) {
    touch(dir / "a" / "Round.ttf");
    touch(dir / "b" / "Plain.ttf");
    touch(dir / "b" / "Round.ttf");
    const FontCatalog catalog = FontCatalog::parse(
        "# role file package folder\n"
        "title Round.ttf fonts-round " +
        (dir / "a").string() +
        "   # preferred\n"
        "title Missing.ttf fonts-missing " +
        (dir / "a").string() +
        "\n"
        "title Plain.ttf fonts-plain " +
        (dir / "b").string() +
        "\n"
        "body Plain.ttf fonts-plain " +
        (dir / "b").string() +
        "\n"
        "half a line\n");
    // Missing.ttf still counts as a face, since only resolve() looks at the disk. The comment line
    // and the three-word last line add none, which leaves three title faces and one body face.
    EXPECT_EQ(catalog.faces().size(), 4u);
    EXPECT_EQ(catalog.resolve("title"), (std::vector<std::string>{(dir / "a" / "Round.ttf").string(),
                                                                  (dir / "b" / "Plain.ttf").string()}));
    // An unknown role reads as body text.
    EXPECT_EQ(catalog.resolve("caption"), (std::vector<std::string>{(dir / "b" / "Plain.ttf").string()}));

    // The override folder stands in for every installed folder.
    FontCatalog moved = catalog;
    // Round.ttf now comes from b, although its line names a; the order of the lines still decides
    // the order of the result.
    moved.setOverrideFolder((dir / "b").string());
    EXPECT_EQ(moved.resolve("title"), (std::vector<std::string>{(dir / "b" / "Round.ttf").string(),
                                                                (dir / "b" / "Plain.ttf").string()}));
}

TEST_F(FontCatalogTest, TheMessageForAMissingRoleNamesItsPackagesAndFolders) {
    FontCatalog catalog = FontCatalog::parse(
        "title Comfortaa-Bold.ttf fonts-comfortaa /usr/share/fonts/truetype/comfortaa\n"
        "title DejaVuSans-Bold.ttf fonts-dejavu-core /usr/share/fonts/truetype/dejavu\n");
    // This folder is never created, so nothing resolves even on a machine that has these fonts
    // installed.
    catalog.setOverrideFolder((dir / "empty").string());
    EXPECT_TRUE(catalog.resolve("title").empty());
    const std::string message = catalog.missingMessage("title");
    for (const char* part :
         {"Comfortaa-Bold.ttf", "fonts-comfortaa", "fonts-dejavu-core", "empty", "--fonts"})
        EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
}

TEST_F(FontCatalogTest, AConfigFileWithoutFontsFallsBackToTheGivenTable) {
    const FontCatalog fallback = FontCatalog::parse("title A.ttf a /a\nbody B.ttf b /b\n");
    EXPECT_EQ(FontCatalog::load((dir / "none.conf").string(), fallback).faces().size(), 2u);
    std::ofstream(dir / "comments.conf") << "# nothing but comments\n";
    // A file that exists but yields no face is treated like a missing one.
    EXPECT_EQ(FontCatalog::load((dir / "comments.conf").string(), fallback).faces().size(), 2u);
    std::ofstream(dir / "one.conf") << "body Plain.ttf fonts-plain /x\n";
    // One valid line replaces the whole fallback table: the result is 1 face, not 3.
    EXPECT_EQ(FontCatalog::load((dir / "one.conf").string(), fallback).faces().size(), 1u);
}

}  // namespace
}  // namespace dj
