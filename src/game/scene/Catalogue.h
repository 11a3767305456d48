#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace dj {

// A character the player can be: the sprites of its figure.
struct CharacterEntry {
    std::string name;   // "Character_" and its number, as the progress record names it
    std::string idle;   // standing
    std::string blink;  // standing with the eyes shut, one frame of the idle breathing
    std::string jump;   // on the way up
};

// A drifting platform of a level world: its template's name and its drawing.
struct PlatformArt {
    std::string name;  // starts with "Platform"
    std::string sprite;
};

// A level world: the art of what the player climbs through.
struct LevelWorld {
    std::string name;        // "Level_" and its number, as the progress record names it
    std::string background;  // the backdrop riding with the camera
    std::string ground;      // the ground under the start platform
    Color sky;               // the camera's colour, beside and beyond the backdrop
    std::string startPlatform;
    std::string splash;                  // the burst over a platform landed on
    std::vector<PlatformArt> platforms;  // the spawner draws one of them for each platform
};

// The characters and the level worlds, in the order of their numbers: the
// catalogue, 30 characters and 10 worlds.
const std::vector<CharacterEntry>& characters();
const std::vector<LevelWorld>& levelWorlds();

}  // namespace dj
