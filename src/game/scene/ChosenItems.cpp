/*
 * Turns the item names in the progress record into catalogue entries, with one lookup shared by
 * characters and levels.
 */
#include "game/scene/ChosenItems.h"

#include <string>
#include <vector>

#include "game/selection/LevelSelector.h"

namespace dj {

namespace {

template <class Entry>
const Entry& chosen(const std::vector<Entry>& entries, const nrbf::NullableString& name) {
    const int k = LevelSelector::GetTrailingIndex(name.str());
    // An index below zero or past the end gives the first entry: with 30 characters, 29 is the
    // last accepted. front() needs a list that isn't empty.
    return k >= 0 && k < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(k)]
                                                          : entries.front();
}

}  // namespace

const CharacterEntry& chosenCharacter(const GameProgressData& progress) {
    return chosen(characters(), progress.currentCharacter);
}

const LevelWorld& chosenLevel(const GameProgressData& progress) {
    return chosen(levelWorlds(), progress.currentLevel);
}

}  // namespace dj
