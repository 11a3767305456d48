#pragma once

#include "game/scene/Catalogue.h"

namespace dj {

// The character and the level world that the progress record has chosen, as
// LevelSelector dresses the run in them: the first, for a name that names
// none (LevelSelector reports that one). Read once the progress record has
// been loaded.
const CharacterEntry& chosenCharacter();
const LevelWorld& chosenLevel();

}  // namespace dj
