#include "game/scene/Catalogue.h"

namespace dj {

const std::vector<CharacterEntry>& characters() {
    static const std::vector<CharacterEntry> entries = {
        {"Character_1", "characters/character_1", "characters/character_1_blink",
         "characters/character_1_jump"},
    };
    return entries;
}

const std::vector<LevelWorld>& levelWorlds() {
    static const std::vector<LevelWorld> entries = {
        {"Level_1",
         "levels/level_1_background",
         "levels/level_1_meadow",
         Color::rgb(0x6f86d6),
         "platforms/platform_start",
         "platforms/splash",
         {{"Platform_Mint", "platforms/platform_mint"},
          {"Platform_Peach", "platforms/platform_peach"},
          {"Platform_Lilac", "platforms/platform_lilac"}}},
    };
    return entries;
}

}  // namespace dj
