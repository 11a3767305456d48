#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/GameSession.h"

namespace dj {

// The way into the progress record for the whole life of the app. The first
// manager created takes the role and survives scene loads; every later copy
// removes its own scene object. The record and its files are the session's
// (GameSession), which the app has loaded before the scene is built; a scene
// built without it has its session loaded here, at creation, before any
// component starts.
//
// Other components change fields of `DataManager::instance->progress` and call
// SaveGameProgress() for each change that is to last. No file problem throws:
// failures are logged and the record in memory stays the truth. One copy of
// the game writes to a save folder at a time, a save is in place when it
// returns and is synced to disk by a writer thread, and an unreadable
// progress file falls back on the synced copy beside it.
class DataManager : public Component {
  public:
    explicit DataManager(GameSession& session) : progress(session.progress), session_(session) {}

    // The manager in charge; empty until the first one is created.
    inline static Ref<DataManager> instance;

    GameProgressData& progress;

    // Stamps saveTime with the local time and replaces the progress file with
    // the whole record, atomically.
    void SaveGameProgress();
    // Reads the progress file, if there is one, into `progress`. A file that
    // cannot be read is logged and set aside under a new name, and the synced
    // copy beside it is read instead; without any readable record `progress`
    // keeps what it holds.
    void LoadGameProgress();
    // Writes the player's settings (a file of their own beside the progress
    // file), whenever the panel changes one.
    void SavePlayerSettings();
    // Waits until every save so far is synced to disk.
    void FlushSaves();

    GameSession& session() { return session_; }

  protected:
    void awake() override;

  private:
    GameSession& session_;
};

}  // namespace dj
