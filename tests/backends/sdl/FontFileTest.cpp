// Font files that cannot serve: each is named in the log and skipped, so a
// role's next file draws its text, and a role left with none says why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "backends/sdl/SdlRenderBackend.h"
#include "engine/device/Log.h"

namespace dj {
namespace {

namespace fs = std::filesystem;

// Each test gets a temporary folder holding an empty file, a text file posing as a font and, if
// the system has it, a copy of a real one. make() builds an offscreen backend whose catalog names
// those files, and the tests then measure or draw text and read the shared log for what was
// reported.
class FontFileTest : public ::testing::Test {
  protected:
    FontFileTest() {
        log.quiet = true;
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("driftjump-fonts-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // Opening and closing the stream is enough to create a file of zero bytes.
        std::ofstream(folder / "empty.ttf");
        std::ofstream(folder / "garbage.ttf") << "this is not a font at all, only some text in its place";
        for (const auto& entry : fs::recursive_directory_iterator("/usr/share/fonts"))
            if (entry.path().filename() == "DejaVuSans.ttf") fs::copy_file(entry.path(), folder / "good.ttf");
    }
    // Tests in one process share the folder name, and copy_file fails on an existing good.ttf, so
    // the folder must go before the next test.
    ~FontFileTest() override { fs::remove_all(folder); }

    std::unique_ptr<SdlRenderBackend> make(const std::string& catalog) {
        SdlRenderBackend::Settings settings;
        settings.fonts = FontCatalog::parse(catalog);
        settings.fonts.setOverrideFolder(folder.string());
        settings.log = &log;
        return SdlRenderBackend::offscreen(200, 100, std::move(settings));
    }

    fs::path folder;
    Log log;
};

TEST_F(FontFileTest, UnusableFilesAreReportedAndTheNextOneServes) {
    ASSERT_TRUE(fs::exists(folder / "good.ttf")) << "fonts-dejavu-core is not installed";
    auto target =
        make("body empty.ttf fonts-x /x\nbody garbage.ttf fonts-x /x\nbody good.ttf fonts-dejavu-core /x\n");
    TextStyle style;
    style.font = "body";
    // A width above zero shows that the third file was reached after two failures.
    EXPECT_GT(target->measureText("Hello", style).x, 0.0f);
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(log.contains("font file " + (folder / "empty.ttf").string() + " is empty", LogLevel::Error));
    EXPECT_TRUE(
        log.contains("font file " + (folder / "garbage.ttf").string() + " is not a font", LogLevel::Error));
}

TEST_F(FontFileTest, ARoleWithOnlyUnusableFilesSaysSoOnce) {
    auto target =
        make("title empty.ttf fonts-x /x\ntitle garbage.ttf fonts-x /x\nbody garbage.ttf fonts-x /x\n");
    TextStyle style;
    style.font = "title";
    // Repeated draws would raise the count below if errors were logged per call: 2 files + 2 roles
    // = 4, though garbage.ttf serves both roles.
    for (int i = 0; i < 3; ++i) target->drawText("Score", {100, 50}, style);
    EXPECT_EQ(target->measureText("Score", style), (Vec2{}));
    style.font = "body";
    EXPECT_EQ(target->measureText("Score", style), (Vec2{}));
    // Each file once, each role's missing font once.
    EXPECT_EQ(log.count(LogLevel::Error), 4);
    EXPECT_TRUE(log.contains("no font for the role 'title'", LogLevel::Error));
    EXPECT_TRUE(log.contains("no font for the role 'body'", LogLevel::Error));
}

}  // namespace
}  // namespace dj
