/*
 * Sets up the shared carousel for levels, taking the total from the selector's list of level
 * worlds.
 */
#include "game/selection/LevelManager.h"

#include "game/selection/LevelSelector.h"

namespace dj {

LevelManager::LevelManager()
    : Carousel({kCentreIndex, &GameProgressData::unlockedLevels, &GameProgressData::currentLevel,
                [](const LevelSelector& selector) { return selector.levelsGO.size(); }}) {}

}  // namespace dj
