#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "nrbf/DataVersion.h"
#include "nrbf/GameProgressData.h"

namespace dj {

using nrbf::DataVersion;
using nrbf::GameProgressData;

// Keeps the progress record for the whole life of the app and moves it to and
// from the save folder. The first manager created takes the role and survives
// scene loads; every later copy removes its own scene object.
//
// Other components change fields of `DataManager::instance->progress` and call
// SaveGameProgress() for each change that is to last. No file problem throws:
// failures are logged and the record in memory stays the truth.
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
    // cannot be read is logged and set aside under a new name; `progress`
    // then keeps what it holds.
    void LoadGameProgress();

  protected:
    void awake() override;

  private:
    // Checks the data-version file and writes it anew.
    void UpdateDataVersion();
    std::string pathOf(const std::string& file) const;
    // Moves an unreadable progress file out of the way; false if it is still there.
    bool setAsideProgressFile();

    // An unreadable progress file could not be moved aside yet, so a save
    // must not replace it.
    bool unreadableProgressInPlace_ = false;
};

}  // namespace dj
