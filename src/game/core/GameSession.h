#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/core/PlayerSettings.h"
#include "game/core/SlowerBest.h"
#include "game/core/Translations.h"
#include "game/replay/Challenge.h"
#include "game/replay/DailyClimb.h"
#include "game/replay/Recording.h"
#include "nrbf/DataFolder.h"
#include "nrbf/DataVersion.h"
#include "nrbf/GameProgressData.h"

namespace dj {

namespace nrbf {
class ProgressStore;
}
class Log;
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
    static constexpr const char* kSettingsFile = kSettingsFileName;

    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Takes the data folder's lock, and with it the right to write there, and
    // removes what killed writers left. The app calls it before anything reads
    // the folder; load() does when it has not.
    void claim(const std::string& folder, Log& log);
    // Every file of the data folder is read and written through this.
    nrbf::DataFolder& files() { return files_; }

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
    SlowerBest slowerBest;
    // A run on slower platforms: the switch is on and the run is no daily
    // climb, which is the same for everyone.
    bool slowerRun() const { return settings.slowerPlatforms && !daily.active(); }
    // The next load of the scene starts the run at once, as if its play
    // button were pressed: a new run chosen on the screen before.
    bool playAtOnce = false;

    // Every run starts the world's generator from a seed of its own, so that
    // the seed alone plays its platforms again: the seed of the run in play.
    std::uint64_t runSeed = 1;
    // The seed the next run starts from when one was chosen for it (the app's
    // first run); otherwise a daily climb's comes from its date, a
    // challenge's from the challenge, and any other follows from the last.
    std::optional<std::uint64_t> nextRunSeed;
    // The challenge taken, until a run beats it.
    std::optional<Challenge> challenge;
    // The score a run on the challenge's platforms has to beat, or 0: the
    // daily climb is no challenge run.
    int challengeScore() const { return challenge && !daily.active() ? challenge->score : 0; }
    // Seeds the world's generator for the run the scene is built for. The
    // first build keeps the generator as it is unless a seed was chosen.
    void beginRun(World& world);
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
    void report(Log& log);
    std::string folder_;
    std::unique_ptr<nrbf::ProgressStore> store_;
    nrbf::DataFolder files_;
    bool loaded_ = false;
    int runsBegun_ = 0;
};

// The settings in force in `world`: its session's, or the defaults.
const PlayerSettings& settingsOf(const World& world);

// What the switch for slower platforms scales every moving platform's and
// enemy's speed by.
inline constexpr float kSlowerPace = 0.8f;
// The speed factor of the run in `world`: kSlowerPace on a slower run, else 1.
float platformPace(const World& world);
// How long the phone buzzes at a landing, a perfect landing and a defeat:
// a tick, a tap and a thud.
inline constexpr int kLandingBuzzMs = 12;
inline constexpr int kPerfectBuzzMs = 30;
inline constexpr int kDefeatBuzzMs = 90;
// A buzz of the phone, unless the player has switched vibration off.
void buzz(World& world, int milliseconds);

}  // namespace dj
