#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

namespace dj {

// The game's sound effects, made from code recipes. A World makes them once,
// at its first load of "GameScene", and the scene's builders hand them on;
// a World whose audio plays nothing gets them with their lengths only.
struct GameSounds {
    ClipPtr jump;
    std::vector<ClipPtr> splashes;  // one of them plays at each landing
    std::vector<ClipPtr> combos;    // one of them plays at each combo landing
    ClipPtr starEarned;             // a bonus star

    static GameSounds make(bool render = true);
};

}  // namespace dj
