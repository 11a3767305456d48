#pragma once

#include "game/core/GameSession.h"
#include "game/scene/Catalogue.h"

namespace dj {

// The character and the level world that the progress record has chosen, as
// LevelSelector dresses the run in them: the first, for a name that names
// none (LevelSelector reports that one).
const CharacterEntry& chosenCharacter(const GameProgressData& progress);
const LevelWorld& chosenLevel(const GameProgressData& progress);

}  // namespace dj
