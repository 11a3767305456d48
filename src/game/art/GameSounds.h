#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

namespace dj {

// The game's sound effects, made from code recipes. A World makes them once,
// at its first load of "GameScene", and the scene's builders hand them on.
struct GameSounds {
    ClipPtr jump;
    std::vector<ClipPtr> splashes;  // one of them plays at each landing
    std::vector<ClipPtr> combos;    // one of them plays at each combo landing
    ClipPtr starEarned;             // a bonus star
    ClipPtr scroll;                 // a carousel's centred item changes
    ClipPtr click;                  // a button: a play click in a carousel
    ClipPtr unlock;                 // a character or a world bought

    static GameSounds make();
};

}  // namespace dj
