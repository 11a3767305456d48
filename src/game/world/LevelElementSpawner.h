#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace dj {

// On the player: at each landing on a new platform it dresses the background
// high above the player, often with a star field, and on every fourth
// landing with one larger element (an alien, a rocket, a circle scaled at
// random, a cloud, an astro element, a planet or a star). Every template is
// named "Element_...", by which the drifting-platform spawner's area removes
// decorations below the view.
class LevelElementSpawner : public Component {
  public:
    static constexpr float kAbovePlayer = 14.0f;
    static constexpr Vec2 kLift{0.2f, 3.0f};  // on top of that
    static constexpr float kAcross = 6.0f;    // x in [-6, 6]
    static constexpr Vec2 kCircleScale{0.5f, 1.0f};
    static constexpr int kLargeEvery = 4;  // landings

    Template elementAlienPrefab;
    Template elementRocketPrefab;
    Template elementCircle_1_Prefab;
    Template elementCircle_2_Prefab;
    Template elementCircle_3_Prefab;
    Template elementCloud_1_Prefab;
    Template elementCloud_2_Prefab;
    Template elementCloud_3_Prefab;
    Template elementCloud_4_Prefab;
    Template elementStars_1_Prefab;
    Template elementStars_2_Prefab;
    Template elementStars_3_Prefab;
    Template elementStars_4_Prefab;
    Template elementStars_5_Prefab;
    Template elementStars_6_Prefab;
    Template elementStars_7_Prefab;
    Template elementAstro_1_Prefab;
    Template elementAstro_2_Prefab;
    Template elementAstro_3_Prefab;
    Template elementAstro_4_Prefab;
    Template elementAstro_5_Prefab;
    Template elementAstro_6_Prefab;
    Template elementAstro_7_Prefab;
    Template elementAstro_8_Prefab;
    Template elementAstro_9_Prefab;
    Template elementAstro_10_Prefab;
    Template elementPlanet_1_Prefab;
    Template elementPlanet_2_Prefab;
    Template elementPlanet_3_Prefab;
    Template elementPlanet_4_Prefab;
    Template elementPlanet_5_Prefab;
    Template elementPlanet_6_Prefab;
    Template elementStar_Prefab;

    // Called once per landing on a new platform.
    void spawnRandomLevelElement();

    std::int32_t landingsCounted() const { return randomSpawnCounter; }

  private:
    SceneObject* spawnLevelElement(const Template& elementPrefab);
    // The larger element that the draw `a` of 1..26 selects.
    const Template& largeElement(int a) const;

    std::int32_t randomSpawnCounter = 0;
};

}  // namespace dj
