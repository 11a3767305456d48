/*
 * Turns the names saved in the progress record into list entries and sets up the player from them,
 * first the character and then the level world. Each name goes through entryOf, which relies on
 * GetTrailingIndex for the parsing and settles on entry 0 when that fails. Without a progress
 * record both choices are entry 0 and nothing is logged.
 */
#include "game/selection/LevelSelector.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "game/core/SavedProgress.h"

namespace dj {

namespace {

// Lower case, without the engine's copy suffix, trimmed.
std::string visualName(std::string name) {
    // The parameter is unsigned char because tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    constexpr std::string_view suffix = "(clone)";
    // The search resumes where the suffix was cut, so "Hero(Clone)(Clone)" ends as "hero".
    for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix, at))
        name.erase(at, suffix.size());
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(name.begin(), name.end(), blank);
    const auto last = std::find_if_not(name.rbegin(), name.rend(), blank).base();
    // In an all-blank name first ends up at the end and last at the beginning; the test then gives
    // an empty string instead of a reversed range.
    return first < last ? std::string(first, last) : std::string();
}

constexpr Vec2 kCharacterOffset{0.0f, -0.989f};

}  // namespace

int LevelSelector::GetTrailingIndex(std::string_view inputStr) {
    const auto underscore = inputStr.rfind('_');
    const std::string_view number =
        underscore == std::string_view::npos ? inputStr : inputStr.substr(underscore + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars stops at the first non-digit, so the end test is what rejects "Level_7b". A
    // number too large for int sets error, and "Level_0" or "Level_-3" fails on value.
    if (number.empty() || error != std::errc{} || end != number.data() + number.size() || value <= 0)
        return -1;
    return value - 1;
}

int LevelSelector::entryOf(const std::string& field, std::string_view name, bool null, std::size_t count) {
    const int index = null ? -1 : GetTrailingIndex(name);
    // With 30 entries "Character_30" gives index 29 and passes, while "Character_31" gives 30 and
    // falls through to the error.
    if (index >= 0 && static_cast<std::size_t>(index) < count) return index;
    world().log().error("The saved " + field + " " +
                        (null ? std::string("null") : '"' + std::string(name) + '"') + " names none of the " +
                        std::to_string(count) + " entries; this run uses the first.");
    return 0;
}

void LevelSelector::start() {
    const GameProgressData* progress = progressRecord();
    // Switched off before the choice is made, so that two worlds don't show together; if entry 0
    // is the chosen one, it is switched on again below.
    if (!levelsGO.empty() && levelsGO[0]) levelsGO[0]->setActive(false);

    if (!charactersGO.empty()) {
        const int k = progress ? entryOf("currentCharacter", progress->currentCharacter.str(),
                                         progress->currentCharacter.isNull(), charactersGO.size())
                               : 0;
        instantiateCharacter(charactersGO[static_cast<std::size_t>(k)]);
    }

    if (levelsGO.empty()) return;
    const int m = progress ? entryOf("currentLevel", progress->currentLevel.str(),
                                     progress->currentLevel.isNull(), levelsGO.size())
                           : 0;
    activeLevelGO = levelsGO[static_cast<std::size_t>(m)];
    if (!activeLevelGO) return;
    activeLevelGO->setActive(true);
    activeLevelGOBackground = activeLevelGO->child(0);
    if (activeLevelGOBackground) activeLevelGOBackground->setParent(&sceneObject(), true);
}

void LevelSelector::instantiateCharacter(const Template& character) {
    if (!character) return;
    SceneObject& copy = world().instantiate(character, {0.0f, 0.0f});
    copy.setParent(&sceneObject(), true);
    copy.setLocalPosition(kCharacterOffset);
    copy.setName(visualName(copy.name()));
    characterVisual_ = copy;
    // Comes after the copy is attached and renamed, so the animator binds to the finished
    // hierarchy.
    if (auto* animator = sceneObject().getComponent<Animator>()) {
        animator->rebind();
        animator->advance(0.0f);
    }
}

void LevelSelector::wiring(Wiring& wiring) const {
    wiring.needAll("charactersGO", charactersGO).needAll("levelsGO", levelsGO);
}

}  // namespace dj
