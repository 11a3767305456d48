#include "game/scene/Catalogue.h"

#include <string>

namespace dj {

namespace {

constexpr int kCharacterCount = 30;

// A level world drawn in the set of files levels/level_N_*: its backdrop,
// ground, start platform, card and one drawing per drifting platform, named
// after the platform's colour.
LevelWorld drawnWorld(int number, Color sky, std::vector<std::string> platformColours) {
    const std::string n = std::to_string(number);
    const std::string files = "levels/level_" + n;
    LevelWorld world{"Level_" + n, files + "_background", files + "_ground",
                     sky,          files + "_start",      "platforms/splash",
                     {},           files + "_card"};
    for (const std::string& colour : platformColours) {
        std::string lower = colour;
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        world.platforms.push_back({"Platform_" + colour, files + "_platform_" + lower});
    }
    return world;
}

}  // namespace

const std::vector<CharacterEntry>& characters() {
    static const std::vector<CharacterEntry> entries = [] {
        std::vector<CharacterEntry> list;
        for (int number = 1; number <= kCharacterCount; ++number) {
            const std::string art = "characters/character_" + std::to_string(number);
            list.push_back({"Character_" + std::to_string(number), art, art + "_blink", art + "_jump"});
        }
        return list;
    }();
    return entries;
}

const std::vector<LevelWorld>& levelWorlds() {
    static const std::vector<LevelWorld> entries = {
        // The dusk meadow: a moonlit indigo sky over pink clouds and green hills.
        {"Level_1",
         "levels/level_1_background",
         "levels/level_1_meadow",
         Color::rgb(0x6f86d6),
         "platforms/platform_start",
         "platforms/splash",
         {{"Platform_Mint", "platforms/platform_mint"},
          {"Platform_Peach", "platforms/platform_peach"},
          {"Platform_Lemon", "platforms/platform_lemon"}},
         "levels/level_1_card"},
        // A sunny seaside: a bright noon sky over the sea, dunes and palms.
        drawnWorld(2, Color::rgb(0x52b8f0), {"Coral", "Driftwood", "Lemon"}),
        // An aurora over the tundra: green lights across a night sky, snowy peaks.
        drawnWorld(3, Color::rgb(0x14284a), {"Ice", "Berry", "Amber"}),
        // Autumn woods in the evening: a golden sky over red and orange trees.
        drawnWorld(4, Color::rgb(0xf4a24a), {"Moss", "Plum", "Teal"}),
        // A desert canyon at noon: a pale hot sky, red mesas and cacti.
        drawnWorld(5, Color::rgb(0xf6e2b0), {"Turquoise", "Cactus", "Indigo"}),
        // The coral deep: light rays in blue water, kelp and coral below.
        drawnWorld(6, Color::rgb(0x1a6a9a), {"Sponge", "Anemone", "Starfish"}),
        // Candy clouds: a pastel sky, cotton-candy clouds and lollipop hills.
        drawnWorld(7, Color::rgb(0xffd6ea), {"Chocolate", "Cherry", "Blueberry"}),
        // Lava peaks: a smoky red night over volcanoes and glowing rivers.
        drawnWorld(8, Color::rgb(0x3a1020), {"Ash", "Gold", "Jade"}),
        // A star station: deep space with a nebula, planets and a moon base.
        drawnWorld(9, Color::rgb(0x120a2a), {"Cyan", "Magenta", "Lime"}),
        // Jungle ruins: a misty green morning over vines and temple stones.
        drawnWorld(10, Color::rgb(0x9fd6a0), {"Stone", "Ruby", "Sunflower"}),
    };
    return entries;
}

}  // namespace dj
