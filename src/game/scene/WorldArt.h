#pragma once

#include <array>

#include "engine/core/Math.h"

// The art of the world's pick-ups, typed platforms, enemies, score markers,
// fireworks, decorations and background layers (drawn by
// scripts/art/world_art.py). Every name is a sprite under assets/art.
namespace dj::art {

struct PickUpArt {
    const char* star;
    const char* starBurst;
    const char* jetpack;
    const char* flame;
};
inline constexpr PickUpArt kPickUps{"pickups/star", "pickups/star_burst", "pickups/jetpack",
                                    "pickups/jetpack_flame"};

// Each kind by its shape as well as its colour: a domed cushion, four tiles,
// a biscuit with a zigzag underside, an arrow-ended slab, a plate on a coil,
// a cap on a coil. The drifting platforms are puffy slabs of their own.
struct TypedPlatformArt {
    const char* bounce;
    const char* showHide;
    const char* breaks;
    const char* breakLeft;
    const char* breakRight;
    const char* move;
    const char* springBoard;
    const char* springBoardStretched;
    const char* springCoil;
};
inline constexpr TypedPlatformArt kTypedPlatforms{
    "platforms/typed_bounce",     "platforms/typed_showhide",         "platforms/typed_break",
    "platforms/typed_break_left", "platforms/typed_break_right",      "platforms/typed_move",
    "platforms/spring_board",     "platforms/spring_board_stretched", "platforms/spring_coil"};

// Dark bodies with a light rim and red or yellow eyes, so they stand out on
// a dark sky and a light one alike; two frames each.
struct EnemyArt {
    const char* name;  // of the template, after "Enemy_"
    std::array<const char*, 2> frames;
};
inline constexpr std::array<EnemyArt, 3> kEnemies{{
    {"Spiky", {"enemies/spiky_1", "enemies/spiky_2"}},
    {"Bat", {"enemies/bat_1", "enemies/bat_2"}},
    {"Saucer", {"enemies/saucer_1", "enemies/saucer_2"}},
}};

struct MarkerArt {
    const char* line;
    Color caption;
};
inline constexpr MarkerArt kMarker{"markers/score_line", Color::rgb(0xffe08a)};

inline constexpr std::array<const char*, 3> kFireworks{"effects/firework_gold", "effects/firework_pink",
                                                       "effects/firework_cyan"};

// The decorations, in the order of LevelElementSpawner's fields.
struct DecorationArt {
    const char* alien;
    const char* rocket;
    std::array<const char*, 3> circles;
    std::array<const char*, 4> clouds;
    std::array<const char*, 7> starFields;
    std::array<const char*, 10> astro;
    std::array<const char*, 6> planets;
    const char* star;
};
inline constexpr DecorationArt kDecorations{
    "decor/alien",
    "decor/rocket",
    {"decor/circle_1", "decor/circle_2", "decor/circle_3"},
    {"decor/cloud_1", "decor/cloud_2", "decor/cloud_3", "decor/cloud_4"},
    {"decor/stars_1", "decor/stars_2", "decor/stars_3", "decor/stars_4", "decor/stars_5", "decor/stars_6",
     "decor/stars_7"},
    {"decor/astro_1", "decor/astro_2", "decor/astro_3", "decor/astro_4", "decor/astro_5", "decor/astro_6",
     "decor/astro_7", "decor/astro_8", "decor/astro_9", "decor/astro_10"},
    {"decor/planet_1", "decor/planet_2", "decor/planet_3", "decor/planet_4", "decor/planet_5",
     "decor/planet_6"},
    "decor/star"};

// A level world's background layers behind the world, far to near.
struct ParallaxArt {
    const char* level;  // "Level_" and its number; empty: any world without layers of its own
    std::array<const char*, 3> layers;
    bool tinted;  // white shapes that take the world's sky colour
};
inline constexpr std::array<ParallaxArt, 2> kParallax{{
    {"Level_1", {"levels/level_1_layer_far", "levels/level_1_layer_mid", "levels/level_1_layer_near"}, false},
    {"", {"levels/layer_far", "levels/layer_mid", "levels/layer_near"}, true},
}};

}  // namespace dj::art
