#pragma once

#include "engine/core/Math.h"

// The art and colours of the scene's own drawings: the heads-up display and
// the effects. The characters' and the level worlds' art is in Catalogue.h.
namespace dj::art {

// Font roles of the font table.
inline constexpr const char* kTitleFont = "title";

struct HudArt {
    const char* star;
    const char* soundOn;
    const char* soundOff;
    const char* pause;
    const char* play;
    const char* video;  // a film camera, white to take a tint
};
inline constexpr HudArt kHud{"hud/star",  "hud/sound_on", "hud/sound_off",
                             "hud/pause", "hud/play",     "hud/video"};

// The loading screen's evening sky, also the veil the game comes out of.
struct LoadingArt {
    const char* sky;
};
inline constexpr LoadingArt kLoading{"loading/backdrop"};

// The glow the player stands in: the player's own drawing.
inline constexpr const char* kPlayerAura = "characters/aura";

struct EffectArt {
    const char* comboStars;
    const char* platformFlash;
    const char* bonusStar;
};
inline constexpr EffectArt kEffects{"effects/combo_stars", "effects/platform_flash", "effects/bonus_star"};

struct Palette {
    Color panel;      // the display's panels and buttons
    Color bestPanel;  // the best score's background
    Color ink;        // the display's text
    Color goldInk;    // the best score
    Color shadow;     // under the display's text
    Color veil;       // over the game while it is paused
    Color gold;       // the effects' text
};
inline constexpr Palette kPalette{
    Color::rgb(0x26215e, 0.55f), Color::rgb(0x26215e, 0.42f), Color::rgb(0xffffff), Color::rgb(0xffe08a),
    Color::rgb(0x140f3a, 0.5f),  Color::rgb(0x140f3a, 0.45f), Color::rgb(0xffd23f)};

// The screens around a run: the start panel, the continue offer, the
// countdown, the defeat screen and the loading screen.
struct ScreenPalette {
    Color playFace;   // the buttons that go on: play, the video, play again
    Color playInk;    // on them
    Color videoFace;  // the video for stars
    Color card;       // the paper of a card
    Color cardEdge;   // under it
    Color cardInk;    // titles on a card
    Color softInk;    // other text on a card
    Color quietFace;  // the buttons that go back or decline
    Color veil;       // over the game behind a card
    Color timeLeft;   // the dots of the offer's time still to run
    Color timeGone;   // and of the time gone by
    Color loading;    // the loading screen's sky, and the veil that lifts from the game after it
};
inline constexpr ScreenPalette kScreens{
    Color::rgb(0xffc83d),        Color::rgb(0x2b1a3a), Color::rgb(0x8a63ff),       Color::rgb(0xfff8ec),
    Color::rgb(0x26215e, 0.35f), Color::rgb(0x2b1a3a), Color::rgb(0x5e4b73),       Color::rgb(0xe6defa),
    Color::rgb(0x140f3a, 0.62f), Color::rgb(0xff9f1c), Color::rgb(0xd9d0ee, 0.6f), Color::rgb(0x3b2f86)};

}  // namespace dj::art
