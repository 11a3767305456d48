/*
 * Places background decorations above the object it sits on, one round per call of
 * spawnRandomLevelElement. Each round may bring a star field, and every kLargeEvery-th round also
 * tries a larger element. The templates are reached through tables of member pointers, so a draw
 * becomes an index and the order of the tables fixes which element a number means.
 */
#include "game/world/LevelElementSpawner.h"

#include <array>

#include "engine/scene/World.h"
#include "game/core/RunTally.h"

namespace dj {

namespace {
using Field = Template LevelElementSpawner::*;

constexpr std::array<Field, 7> kStarFields{
    &LevelElementSpawner::elementStars_1_Prefab, &LevelElementSpawner::elementStars_2_Prefab,
    &LevelElementSpawner::elementStars_3_Prefab, &LevelElementSpawner::elementStars_4_Prefab,
    &LevelElementSpawner::elementStars_5_Prefab, &LevelElementSpawner::elementStars_6_Prefab,
    &LevelElementSpawner::elementStars_7_Prefab};

// The larger elements, by the draw of 1..26 less one.
constexpr std::array<Field, 26> kLarge{
    &LevelElementSpawner::elementAlienPrefab,     &LevelElementSpawner::elementRocketPrefab,
    &LevelElementSpawner::elementCircle_1_Prefab, &LevelElementSpawner::elementCircle_2_Prefab,
    &LevelElementSpawner::elementCircle_3_Prefab, &LevelElementSpawner::elementCloud_1_Prefab,
    &LevelElementSpawner::elementCloud_2_Prefab,  &LevelElementSpawner::elementCloud_3_Prefab,
    &LevelElementSpawner::elementCloud_4_Prefab,  &LevelElementSpawner::elementAstro_1_Prefab,
    &LevelElementSpawner::elementAstro_2_Prefab,  &LevelElementSpawner::elementAstro_3_Prefab,
    &LevelElementSpawner::elementAstro_4_Prefab,  &LevelElementSpawner::elementAstro_5_Prefab,
    &LevelElementSpawner::elementAstro_6_Prefab,  &LevelElementSpawner::elementAstro_7_Prefab,
    &LevelElementSpawner::elementAstro_8_Prefab,  &LevelElementSpawner::elementAstro_9_Prefab,
    &LevelElementSpawner::elementAstro_10_Prefab, &LevelElementSpawner::elementPlanet_1_Prefab,
    &LevelElementSpawner::elementPlanet_2_Prefab, &LevelElementSpawner::elementPlanet_3_Prefab,
    &LevelElementSpawner::elementPlanet_4_Prefab, &LevelElementSpawner::elementPlanet_5_Prefab,
    &LevelElementSpawner::elementPlanet_6_Prefab, &LevelElementSpawner::elementStar_Prefab};

// These numbers are the circles' places in kLarge, counted from 1, so reordering that table means
// changing this range too.
bool isCircle(int a) {
    return a >= 3 && a <= 5;
}
}  // namespace

void LevelElementSpawner::spawnRandomLevelElement() {
    // Counted before the test below, so larger elements come on calls 4, 8, 12 and so on, not on
    // the first.
    ++randomSpawnCounter;
    Random& random = world().random();
    // Drawn on each call, though it is used on one in four.
    const int a = random.range(1, 26);
    // Star field i comes on the first of the draws to hit its own number.
    for (int i = 1; i <= static_cast<int>(kStarFields.size()); ++i)
        if (random.range(1, 7) == i) {
            // A new number is drawn for each field, so early fields are favoured: the first comes
            // 1 time in 7, about 14 %, the seventh about 6 %, and with (6/7)^7, about 34 %, none
            // comes.
            spawnLevelElement(this->*kStarFields[static_cast<std::size_t>(i - 1)]);
            break;
        }
    if (randomSpawnCounter % kLargeEvery != 0) return;
    SceneObject* element = spawnLevelElement(largeElement(a));
    if (element && isCircle(a)) {
        const float s = random.range(kCircleScale.x, kCircleScale.y);
        element->setLocalScale({s, s});
    }
}

const Template& LevelElementSpawner::largeElement(int a) const {
    // The draw must lie in 1..26, as the index is not checked: 1 gives the alien and 26 the single
    // star.
    return this->*kLarge[static_cast<std::size_t>(a - 1)];
}

SceneObject* LevelElementSpawner::spawnLevelElement(const Template& elementPrefab) {
    Random& random = world().random();
    const float x = random.range(-kAcross, kAcross);
    const float y = sceneObject().position().y + kAbovePlayer + random.range(kLift.x, kLift.y);
    // An empty template yields null and is not tallied, so callers must test the result before
    // using it.
    if (!elementPrefab) return nullptr;
    RunTally::add(world(), &RunTally::decorations);
    return &world().instantiate(elementPrefab, {x, y});
}

}  // namespace dj
