/*
 * Sets up the shared carousel for characters, with their record fields and the selector's
 * charactersGO as the total.
 */
#include "game/selection/CharacterManager.h"

#include "game/selection/LevelSelector.h"

namespace dj {

CharacterManager::CharacterManager()
    : Carousel({kCentreIndex, &GameProgressData::unlockedCharacters, &GameProgressData::currentCharacter,
                [](const LevelSelector& selector) { return selector.charactersGO.size(); }}) {}

}  // namespace dj
