#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

namespace dj {

// The game's sound effects, made once from code recipes and shared.
struct GameSounds {
    ClipPtr jump;
    std::vector<ClipPtr> splashes;  // one of them plays at each landing
    std::vector<ClipPtr> combos;    // one of them plays at each combo landing
    ClipPtr starEarned;             // a bonus star

    static const GameSounds& get();
};

}  // namespace dj
