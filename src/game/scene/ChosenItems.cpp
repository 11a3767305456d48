/*
 * Looks up the catalogue entry that the progress record names, with one template serving both
 * characters and levels; each call reads the record anew.
 */
#include "game/scene/ChosenItems.h"

#include <string>
#include <vector>

#include "game/core/DataManager.h"
#include "game/selection/LevelSelector.h"

namespace dj {

namespace {

template <class Entry>
const Entry& chosen(const std::vector<Entry>& entries, const nrbf::NullableString GameProgressData::*field) {
    if (!DataManager::instance) return entries.front();
    const int k = LevelSelector::GetTrailingIndex((DataManager::instance->progress.*field).str());
    // The index is zero-based, so 30 characters accept 0 to 29; a negative or larger one gives the
    // first entry.
    return k >= 0 && k < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(k)]
                                                          : entries.front();
}

}  // namespace

const CharacterEntry& chosenCharacter() {
    return chosen(characters(), &GameProgressData::currentCharacter);
}

const LevelWorld& chosenLevel() {
    return chosen(levelWorlds(), &GameProgressData::currentLevel);
}

}  // namespace dj
