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

// The carousels' own drawings.
struct CarouselArt {
    const char* back;       // the back button's arrow
    const char* lock;       // on locked items
    const char* spotlight;  // behind the item in focus
    const char* burst;      // around an item just bought
};
inline constexpr CarouselArt kCarousel{"carousel/back", "carousel/lock", "carousel/spotlight",
                                       "carousel/burst"};

struct CarouselPalette {
    Color backdrop;     // behind everything on a carousel's screen
    Color panel;        // the top bar's buttons and panels, the count, the menu's buttons
    Color ink;          // the carousels' text
    Color gold;         // the frame around the middle of the row
    Color frameInside;  // inside that frame
    Color card;         // under each item of the row
    Color play;         // the play face
    Color buy;          // the buy face and the next-character hint
    Color buyInk;       // the text on them
};
inline constexpr CarouselPalette kCarouselColors{
    Color::rgb(0x231a5a), Color::rgb(0x3a2f8a, 0.75f), Color::rgb(0xffffff),
    Color::rgb(0xffd23f), Color::rgb(0x2a2168),        Color::rgb(0xffffff, 0.1f),
    Color::rgb(0x3fcf6e), Color::rgb(0xffc83d),        Color::rgb(0x5a3208)};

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
