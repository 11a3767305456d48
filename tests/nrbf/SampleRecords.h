#pragma once

// The records that the reference-serializer program (tests/interop) writes,
// spelled out field for field. The streams it wrote are kept in golden/.

#include <climits>
#include <string>
#include <vector>

#include "nrbf/GameProgressData.h"

namespace dj::nrbf::test {

struct SampleRecord {
    std::string name;  // the reference program writes it as <name>.dat
    GameProgressData record;
    // Whether our writer produces the very bytes the reference serializer
    // wrote. It does not where the reference serializer skips object ids.
    bool sameBytes;
};

inline std::vector<SampleRecord> sampleRecords() {
    std::vector<SampleRecord> samples;
    samples.push_back({"defaults", GameProgressData{}, true});

    GameProgressData many;
    many.saveTime = {638700000001234567, DateTimeKind::Local};
    many.currentStars = INT_MIN;
    many.topScore = INT_MAX;
    many.lastScore = -1;
    many.unlockedCharacters = {"Character_1", "Character_3", "Character_2", "Character_5", "Character_4"};
    many.currentCharacter = "Character_2";
    many.unlockedLevels.clear();
    for (int i = 1; i <= 9; ++i) many.unlockedLevels.push_back("Level_" + std::to_string(i));
    many.currentLevel = "Character_3";
    many.isSoundOn = false;
    many.isTutorialTapShown = false;
    many.rateMeCount = 5;
    samples.push_back({"many", many, false});

    GameProgressData nulls;
    nulls.saveTime = {1, DateTimeKind::Utc};
    nulls.currentCharacter = NullableString();
    nulls.currentLevel = NullableString();
    nulls.unlockedCharacters.clear();
    nulls.unlockedLevels.clear();
    samples.push_back({"nulls", nulls, true});

    GameProgressData unicode;
    unicode.saveTime = {DateTime::kMaxTicks, DateTimeKind::Unspecified};
    unicode.unlockedCharacters = {"Character_1", "Café_é", "Перс_2", "Rocket_🚀"};
    unicode.currentCharacter = "Rocket_🚀";
    unicode.unlockedLevels = {"Level_1", "レベル_3", ""};
    unicode.currentLevel = "";
    samples.push_back({"unicode", unicode, false});

    GameProgressData capacity;
    capacity.unlockedCharacters = {"Character_1", "Character_3"};
    capacity.currentCharacter = "Character_3";
    capacity.unlockedLevels = {"Level_1", "Level_2"};
    capacity.currentLevel = "Level_2";
    samples.push_back({"capacity", capacity, false});

    GameProgressData nullEntries;
    nullEntries.unlockedCharacters = {NullableString(), "Character_1", NullableString(), NullableString(),
                                      "Character_2"};
    nullEntries.unlockedLevels = {"Level_1", NullableString()};
    nullEntries.currentLevel = NullableString();
    samples.push_back({"null-entries", nullEntries, false});
    return samples;
}

}  // namespace dj::nrbf::test
