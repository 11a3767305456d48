#pragma once

#include <optional>
#include <string>

#include "nrbf/GameProgressData.h"

namespace dj::nrbf::test {

// Numbered records, told apart by every test of the progress file's life on
// disk: record 0 is the defaults that a start without any readable record
// keeps.
inline GameProgressData record(int generation) {
    GameProgressData p;
    if (generation == 0) return p;
    p.saveTime = {638'000'000'000'000'000 + generation, DateTimeKind::Local};
    p.currentStars = 1000 + generation;
    p.unlockedCharacters = {"Character_1", "Character_" + std::to_string(generation + 1)};
    return p;
}

// The number of a loaded record: 0 for none, -1 for one that is no record(n).
inline int generationOf(const std::optional<GameProgressData>& loaded) {
    if (!loaded) return 0;
    const int generation = loaded->currentStars - 1000;
    return loaded == record(generation) ? generation : -1;
}

}  // namespace dj::nrbf::test
