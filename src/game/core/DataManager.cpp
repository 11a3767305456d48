/*
 * Hands a scene component's load and save calls to the game session, adding the component's world.
 */
#include "game/core/DataManager.h"

#include "engine/scene/SingleInstance.h"

namespace dj {

void DataManager::awake() {
    // A duplicate stops here, before it can load the session.
    if (!takeSingleInstance(instance, *this)) return;
    session_.load(world());
}

void DataManager::SaveGameProgress() {
    session_.saveProgress(world());
}

void DataManager::LoadGameProgress() {
    session_.reloadProgress(world());
}

void DataManager::SavePlayerSettings() {
    session_.saveSettings(world());
}

void DataManager::FlushSaves() {
    session_.flushSaves(world());
}

}  // namespace dj
