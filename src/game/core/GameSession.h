#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/core/PlayerSettings.h"
#include "game/core/Translations.h"
#include "game/replay/DailyClimb.h"
#include "game/replay/Recording.h"
#include "nrbf/DataVersion.h"
#include "nrbf/GameProgressData.h"

namespace dj {

namespace nrbf {
class ProgressStore;
}
class World;

using nrbf::DataVersion;
using nrbf::GameProgressData;

// What the game keeps for the whole life of the app, read from the data
// folder and the packaged resources before the first object of a scene is
// built, so that every builder and every component sees the saved state from
// the first load on: the progress record (with the folder's lock and the
// data-version file), the player's settings, the daily climb and its bests,
// the best run's ghost and the translation table.
//
// The app owns one and hands it to the scene's builders; the World it is
// loaded into is lent it, so components reach it through their World
// (GameSession::of). The game's static ways in (DataManager::instance,
// TranslatorManager) lead here. No file problem throws: failures are logged
// and what is in memory stays the truth.
class GameSession {
  public:
    static constexpr const char* kProgressFile = "/GameProgress.dat";
    static constexpr const char* kDataVersionFile = "/DataVersion.dat";
    static constexpr const char* kSettingsFile = "/Settings.txt";

    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Lends the session to `world` and, the first time, reads everything from
    // the world's device: takes the data folder's lock, writes the data-version
    // file anew, loads the progress record over its defaults, the settings,
    // the daily bests, the best run and the translation table. Later calls
    // only lend.
    void load(World& world);
    bool loaded() const { return loaded_; }

    // The session `world` was lent; null in a world that plays no game.
    static GameSession* of(const World& world);

    GameProgressData progress;
    DataVersion dataVersion;
    PlayerSettings settings;
    DailyClimb daily;
    DailyBests dailyBests;
    // The best normal run's ghost, kept as the best run's file holds it.
    std::optional<GhostTrack> bestRun;
    Translations translations;

    // Whether this copy of the game holds the data folder: the other copy
    // reads, plays and writes nothing.
    bool mayWrite() const;
    // Stamps saveTime with the local time and replaces the progress file with
    // the whole record, atomically.
    void saveProgress(World& world);
    // Reads the progress file into `progress` again; a missing or unreadable
    // one leaves it as it is.
    void reloadProgress(World& world);
    // Reads the progress record, the settings, the daily bests and the best
    // run from the folder again, for a copy whose folder another copy may
    // have written meanwhile (a browser tab that comes to the front). The
    // lock and the translation table stay as they are.
    void reloadFolder(World& world);
    void saveSettings(World& world);
    // Waits until every save so far is synced to disk.
    void flushSaves(World& world);

  private:
    void updateDataVersion(World& world);
    void loadBestRun(World& world);
    // Writes the store's news to the log.
    void report(World& world);
    std::string folder_;
    std::unique_ptr<nrbf::ProgressStore> store_;
    bool loaded_ = false;
};

// The settings in force in `world`: its session's, or the defaults.
const PlayerSettings& settingsOf(const World& world);

// How long the phone buzzes at a landing, a perfect landing and a defeat:
// a tick, a tap and a thud.
inline constexpr int kLandingBuzzMs = 12;
inline constexpr int kPerfectBuzzMs = 30;
inline constexpr int kDefeatBuzzMs = 90;
// A buzz of the phone, unless the player has switched vibration off.
void buzz(World& world, int milliseconds);

}  // namespace dj
