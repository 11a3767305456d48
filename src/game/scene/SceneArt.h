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
};
inline constexpr HudArt kHud{"hud/star", "hud/sound_on", "hud/sound_off", "hud/pause", "hud/play"};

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

}  // namespace dj::art
