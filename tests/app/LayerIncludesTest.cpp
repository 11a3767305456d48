#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

// The build keeps each layer to the include roots of what it links, but SDL's
// headers sit on the system's include path, where every layer can reach them.
// This keeps SDL out of the layers that must build without it, and keeps
// relative includes from stepping around the include roots.
namespace {

namespace fs = std::filesystem;

std::vector<std::string> offendingLines(const fs::path& folder, const std::regex& pattern) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (std::regex_search(line, pattern))
                found.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
    }
    return found;
}

TEST(LayerIncludes, NoSdlOutsideTheBackendsAndTheApp) {
    const std::regex sdl(R"(^\s*#\s*include\s*[<"](SDL2/)?SDL)");
    for (const char* layer : {"engine", "game", "nrbf", "devscenes"}) {
        const fs::path folder = fs::path(DRIFTJUMP_SOURCE_DIR) / "src" / layer;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        EXPECT_EQ(offendingLines(folder, sdl), std::vector<std::string>{}) << layer;
    }
}

// The game's subsystems are what the assembly of the scene puts together, so
// none of them reaches into the assembly.
TEST(LayerIncludes, TheGamesSubsystemsIncludeNothingOfTheSceneAssembly) {
    const std::regex scene(R"(^\s*#\s*include\s*"game/scene/)");
    const fs::path game = fs::path(DRIFTJUMP_SOURCE_DIR) / "src" / "game";
    for (const auto& entry : fs::directory_iterator(game)) {
        if (!entry.is_directory() || entry.path().filename() == "scene") continue;
        EXPECT_EQ(offendingLines(entry.path(), scene), std::vector<std::string>{}) << entry.path();
    }
}

TEST(LayerIncludes, NoRelativeIncludesAcrossFolders) {
    const std::regex relative(R"(^\s*#\s*include\s*"\.\./)");
    EXPECT_EQ(offendingLines(fs::path(DRIFTJUMP_SOURCE_DIR) / "src", relative), std::vector<std::string>{});
}

}  // namespace
