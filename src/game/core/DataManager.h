#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "nrbf/DataVersion.h"
#include "nrbf/GameProgressData.h"
#include "nrbf/ProgressStore.h"

namespace dj {

using nrbf::DataVersion;
using nrbf::GameProgressData;

// Keeps the progress record for the whole life of the app and moves it to and
// from the save folder. The first manager created takes the role and survives
// scene loads; every later copy removes its own scene object.
//
// Other components change fields of `DataManager::instance->progress` and call
// SaveGameProgress() for each change that is to last. No file problem throws:
// failures are logged and the record in memory stays the truth. The files
// themselves are kept by a ProgressStore: one copy of the game writes to a
// save folder at a time, a save is in place when it returns and is synced to
// disk by a writer thread, and an unreadable progress file falls back on the
// synced copy beside it.
class DataManager : public Component {
  public:
    // The manager in charge; empty until the first one is created.
    inline static Ref<DataManager> instance;

    GameProgressData progress;
    std::string dataVersionFile = "/DataVersion.dat";
    std::string gameProgressFile = "/GameProgress.dat";
    DataVersion dataVersion;

    // Stamps saveTime with the local time and replaces the progress file with
    // the whole record, atomically.
    void SaveGameProgress();
    // Reads the progress file, if there is one, into `progress`. A file that
    // cannot be read is logged and set aside under a new name, and the synced
    // copy beside it is read instead; without any readable record `progress`
    // keeps what it holds.
    void LoadGameProgress();
    // The player's settings, in a file of their own beside the progress file
    // (PlayerSettings.h): read at awake, written whenever the panel changes one.
    std::string settingsFile = "/Settings.txt";
    void LoadPlayerSettings();
    void SavePlayerSettings();
    // Waits until every save so far is synced to disk.
    void FlushSaves();

  protected:
    void awake() override;

  private:
    // Checks the data-version file and writes it anew.
    void UpdateDataVersion();
    std::string pathOf(const std::string& file) const;
    nrbf::ProgressStore& store();
    // Writes the store's news to the log.
    void report();

    std::unique_ptr<nrbf::ProgressStore> store_;
};

}  // namespace dj
