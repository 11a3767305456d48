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
    ClipPtr scroll;                 // a carousel's centred item changes
    ClipPtr unlock;                 // a character or a world bought
    std::vector<ClipPtr> falls;     // one of them plays at each defeat
    ClipPtr click;                  // a button
    ClipPtr videoReward;            // a rewarded video watched to the end
    ClipPtr countdownTick;          // each number of the revival's countdown
    ClipPtr theme;                  // the music, a seamless loop
    ClipPtr offerClock;             // the continue offer's wait: a clock over a held chord, a loop
    ClipPtr loading;                // the loading screen's jingle, as long as its animation

    // The world's pick-ups, platforms and markers.
    ClipPtr starPicked;              // a star pick-up collected
    ClipPtr jetpack;                 // a jetpack's flight
    ClipPtr platformBreak;           // a breaking platform giving way
    ClipPtr spring;                  // a spring board's boing
    std::vector<ClipPtr> fireworks;  // one of them with each firework

    // The theme's volume under the continue offer's clock, which no effect
    // dips: softer than in play, where it sounds at full volume.
    static constexpr float kOfferThemeVolume = 0.45f;

    static GameSounds make(bool render = true);
};

}  // namespace dj
