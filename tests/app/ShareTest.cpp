// The desktop's sharing: the pictures folder by the XDG user dirs, and a
// picture that becomes a new file there and never replaces one.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/PicturesFolder.h"
#include "backends/sdl/SdlRenderBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/services/LocalShareService.h"
#include "support/EngineFixture.h"

namespace dj {
namespace {

namespace fs = std::filesystem;

TEST(PicturesFolder, TheXdgUserDirsChooseItAndOnlyAnAbsoluteFolderCounts) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        // nullopt means the command gave no answer; a value equal to the home folder means it
        // answered but no pictures folder is set, and the lookup goes on to the file.
        std::optional<std::string> xdgUserDir;
        // Contents by full path; a path that is not listed reads as a missing file.
        std::map<std::string, std::string> files;
        // Expected result, without a trailing slash; empty when not even a home is known.
        std::string folder;
    };
    const std::string dirs = "/home/u/.config/user-dirs.dirs";
    // The rows pin the order: variable, command, file, then Pictures under the home. Where sources
    // compete they name different folders, so a wrong order shows: in "the command" the answer
    // must be Bilder although the file says Kuvat.
    const Case cases[] = {
        {"the variable",
         {{"HOME", "/home/u"}, {"XDG_PICTURES_DIR", "/media/pics/"}},
         "/home/u/Bilder",
         {},
         "/media/pics"},
        {"a relative variable",
         {{"HOME", "/home/u"}, {"XDG_PICTURES_DIR", "pics"}},
         "/home/u/Bilder",
         {},
         "/home/u/Bilder"},
        {"the command",
         {{"HOME", "/home/u"}},
         "/home/u/Bilder",
         {{dirs, "XDG_PICTURES_DIR=\"$HOME/Kuvat\"\n"}},
         "/home/u/Bilder"},
        {"the command's home: none set",
         {{"HOME", "/home/u"}},
         "/home/u",
         {{dirs, "XDG_PICTURES_DIR=\"$HOME/Kuvat\"\n"}},
         "/home/u/Kuvat"},
        {"the file",
         {{"HOME", "/home/u"}},
         std::nullopt,
         {{dirs,
           "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  "
           "XDG_PICTURES_DIR=\"$HOME/Obrázky\"\n"}},
         "/home/u/Obrázky"},
        {"the file in XDG_CONFIG_HOME",
         {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg"}},
         std::nullopt,
         {{"/cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/shots\"\n"},
          {dirs, "XDG_PICTURES_DIR=\"$HOME/No\"\n"}},
         "/srv/shots"},
        {"a relative line, then none",
         {{"HOME", "/home/u"}},
         std::nullopt,
         {{dirs, "XDG_PICTURES_DIR=\"Pics\"\n"}},
         "/home/u/Pictures"},
        {"an unquoted line",
         {{"HOME", "/home/u"}},
         std::nullopt,
         {{dirs, "XDG_PICTURES_DIR=$HOME/Pics\n"}},
         "/home/u/Pictures"},
        {"$HOMEWARD is no $HOME",
         {{"HOME", "/home/u"}},
         std::nullopt,
         {{dirs, "XDG_PICTURES_DIR=\"$HOMEWARD\"\n"}},
         "/home/u/Pictures"},
        {"nothing", {{"HOME", "/home/u/"}}, std::nullopt, {}, "/home/u/Pictures"},
        {"no home", {}, std::nullopt, {}, ""},
    };
    for (const Case& c : cases) {
        PicturesLookup lookup;
        lookup.environment = [&](const char* name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            // The explicit optional gives both branches a common type; nullopt and a plain string
            // have none.
            return found == c.environment.end() ? std::nullopt : std::optional(found->second);
        };
        lookup.xdgUserDir = [&] { return c.xdgUserDir; };
        lookup.readFile = [&](const std::string& path) -> std::optional<std::string> {
            const auto found = c.files.find(path);
            return found == c.files.end() ? std::nullopt : std::optional(found->second);
        };
        // The row's label is printed on a mismatch, and the remaining rows still run.
        EXPECT_EQ(picturesFolder(lookup), c.folder) << c.what;
    }
}

class LocalShareTest : public testing::EngineFixture {
  protected:
    // Only the path is formed here; the first test relies on the service to create the folder.
    fs::path folder = dataDir / "Pictures";
    // The folder callback reads the member through this when it is called, so it must not outlive
    // the fixture.
    LocalShareService service{
        [](int w, int h) -> std::unique_ptr<RenderBackend> { return SdlRenderBackend::offscreen(w, h, {}); },
        [this] { return folder.string(); }};
    ShareRequest request;

    LocalShareTest() {
        // A frozen clock puts every share in the same second, which forces the names to collide.
        service.now = [] { return std::time_t{1700000000}; };
        request.width = 120;
        request.height = 150;
        request.draw = [](RenderBackend& target) { target.fillRect({0, 0, 120, 150}, Color::rgb(0x3b2f86)); };
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified. Sorted, "-2.png" and "-3.png" come before ".png",
        // because '-' precedes '.' in ASCII.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(LocalShareTest, APictureIsANewFileAndNoneIsEverReplaced) {
    // The folder is made; the first picture takes the time's name.
    const ShareResult first = service.share(request);
    ASSERT_EQ(first.state, ShareResult::State::Saved) << first.why;
    const std::string base = fs::path(first.where).stem().string();
    EXPECT_EQ(fs::path(first.where).parent_path(), folder);
    // rfind from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(base.rfind("Driftjump-20", 0), 0u) << base;
    SDL_Surface* png = IMG_Load(first.where.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 120);
    EXPECT_EQ(png->h, 150);
    SDL_FreeSurface(png);

    // The same second: the next names, past one that someone else holds.
    std::ofstream(folder / (base + "-2.png")) << "not ours";
    // The plain name and "-2" are both taken by now, so the free name is "-3".
    const ShareResult second = service.share(request);
    ASSERT_EQ(second.state, ShareResult::State::Saved) << second.why;
    EXPECT_EQ(second.where, (folder / (base + "-3.png")).string());
    std::ifstream kept(folder / (base + "-2.png"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not ours");
    // Nothing else is left behind.
    EXPECT_EQ(files(), (std::vector<std::string>{base + "-2.png", base + "-3.png", base + ".png"}));
}

TEST_F(LocalShareTest, WhereNoPictureCanBeKeptTheShareFailsAndSaysWhy) {
    // A regular file on the folder's path keeps a directory from being made there.
    std::ofstream(dataDir / "Pictures") << "a file, not a folder";
    const ShareResult blocked = service.share(request);
    EXPECT_EQ(blocked.state, ShareResult::State::Failed);
    EXPECT_NE(blocked.why.find("no folder"), std::string::npos) << blocked.why;
    // Clears the obstacle, so that the next failure comes from the zero width and not from the
    // folder.
    fs::remove(dataDir / "Pictures");

    request.width = 0;
    const ShareResult empty = service.share(request);
    EXPECT_EQ(empty.state, ShareResult::State::Failed);
    EXPECT_FALSE(empty.why.empty());
}

}  // namespace
}  // namespace dj
