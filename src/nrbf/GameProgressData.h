#pragma once

#include <cstdint>
#include <vector>

#include "nrbf/DateTime.h"
#include "nrbf/NullableString.h"

namespace dj::nrbf {

// Everything the game remembers between launches. Field names and order are
// those of the progress file's members. A list entry may be null, as an entry
// of the reference runtime's list of strings may.
struct GameProgressData {
    DateTime saveTime;  // local time of the last save
    std::int32_t currentStars = 40;
    std::int32_t topScore = 0;
    std::int32_t lastScore = 0;
    std::vector<NullableString> unlockedCharacters{"Character_1"};
    NullableString currentCharacter{"Character_1"};
    std::vector<NullableString> unlockedLevels{"Level_1"};
    NullableString currentLevel{"Level_1"};
    bool isSoundOn = true;
    bool isTutorialTapShown = true;
    std::int32_t rateMeCount = 0;

    bool operator==(const GameProgressData&) const = default;
};

}  // namespace dj::nrbf
