/*
 * Looks up DataManager::instance anew on each call, so callers reach whichever manager is current.
 */
#include "game/core/SavedProgress.h"

#include "game/core/DataManager.h"

namespace dj {

GameProgressData* progressRecord() {
    return DataManager::instance ? &DataManager::instance->progress : nullptr;
}

void saveProgress() {
    if (DataManager::instance) DataManager::instance->SaveGameProgress();
}

}  // namespace dj
