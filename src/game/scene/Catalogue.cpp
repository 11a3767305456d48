#include "game/scene/Catalogue.h"

#include <string>

namespace dj {

namespace {
constexpr int kCharacterCount = 30;
constexpr int kLevelCount = 10;
}  // namespace

// Every character is drawn as the first one for now: the others stand in
// with its drawings until each has its own.
const std::vector<CharacterEntry>& characters() {
    static const std::vector<CharacterEntry> entries = [] {
        std::vector<CharacterEntry> list;
        for (int k = 1; k <= kCharacterCount; ++k)
            list.push_back({"Character_" + std::to_string(k), "characters/character_1",
                            "characters/character_1_blink", "characters/character_1_jump"});
        return list;
    }();
    return entries;
}

// Every level world is drawn as the first one for now, in the same way.
const std::vector<LevelWorld>& levelWorlds() {
    static const std::vector<LevelWorld> entries = [] {
        std::vector<LevelWorld> list;
        for (int k = 1; k <= kLevelCount; ++k)
            list.push_back({"Level_" + std::to_string(k),
                            "levels/level_1_background",
                            "levels/level_1_meadow",
                            Color::rgb(0x6f86d6),
                            "platforms/platform_start",
                            "platforms/splash",
                            {{"Platform_Mint", "platforms/platform_mint"},
                             {"Platform_Peach", "platforms/platform_peach"},
                             {"Platform_Lilac", "platforms/platform_lilac"}}});
        return list;
    }();
    return entries;
}

}  // namespace dj
