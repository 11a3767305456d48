/*
 * Keeps the player's saved state in memory and in step with the data folder. load() lends the
 * session to a World and, the first time, claims the folder, writes the data-version file and
 * reads the rest through reloadFolder(). The claim comes first because files_ takes its right to
 * write from it. The progress record goes through store_; the settings, both sets of bests and the
 * best run go through files_. The store collects messages while it works, so its claim, load, save
 * and flush are each followed by report().
 */
#include "game/core/GameSession.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/device/Log.h"
#include "engine/scene/World.h"
#include "engine/services/LocalNotificationService.h"
#include "game/replay/BestRun.h"
#include "nrbf/DateTime.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/ProgressStore.h"
#include "nrbf/SaveFile.h"

namespace dj {

// Defined here because the header only declares ProgressStore, and the unique_ptr needs the
// complete type to destroy it.
GameSession::GameSession() = default;
GameSession::~GameSession() = default;

GameSession* GameSession::of(const World& world) {
    return world.lent<GameSession>();
}

const PlayerSettings& settingsOf(const World& world) {
    // Static because a reference to it is returned, which has to outlive the call.
    static const PlayerSettings kDefaults;
    const GameSession* session = GameSession::of(world);
    return session ? session->settings : kDefaults;
}

float platformPace(const World& world) {
    const GameSession* session = GameSession::of(world);
    return session && session->slowerRun() ? kSlowerPace : 1.0f;
}

void GameSession::claim(const std::string& folder, Log& log) {
    if (store_) return;
    folder_ = folder;
    // One copy of the game writes to a save folder; the lock comes first, so
    // that a second copy touches no file at all.
    store_ = std::make_unique<nrbf::ProgressStore>(folder_ + kProgressFile);
    store_->claim();
    report(log);
    // Built only after the claim, since the answer of mayWrite() is handed over here.
    files_ = nrbf::DataFolder(folder_, store_->mayWrite(), kProgressFile);
    if (!store_->mayWrite())
        log.error("nor will it keep its settings, best run, daily bests or reminders in " + folder_);
    for (const std::string& line :
         files_.removeStrays({kDataVersionFile, kSettingsFile, DailyBests::kFileName, SlowerBest::kFileName,
                              kBestRunFile, LocalNotificationService::kFileName}))
        log.info(line);
}

void buzz(World& world, int milliseconds) {
    if (settingsOf(world).vibration) world.device().vibrate(milliseconds);
}

void GameSession::load(World& world) {
    world.lend(this);
    world.lend(&translations);
    if (loaded_) return;
    // Set before the reads below: reloadFolder() returns at once while this is false.
    loaded_ = true;
    claim(world.device().dataPath(), world.log());
    dataVersion = DataVersion{1, 0};
    progress = GameProgressData{};
    updateDataVersion(world);
    reloadFolder(world);
    translations.load(world.device(), world.log());
}

void GameSession::reloadFolder(World& world) {
    if (!loaded_) return;
    reloadProgress(world);
    if (const std::string news = loadPlayerSettings(files_, settings); !news.empty()) world.log().error(news);
    dailyBests = DailyBests(&files_);
    std::string note;
    dailyBests.load(&note);
    if (!note.empty()) world.log().error(note);
    // Holds a pointer to files_, a member of this session; the session cannot be copied, so the
    // pointer stays good as long as the session lives.
    slowerBest = SlowerBest(&files_);
    // load() writes the note only when a file was set aside, so without this an earlier note would
    // be logged a second time.
    note.clear();
    slowerBest.load(&note);
    if (!note.empty()) world.log().error(note);
    loadBestRun(world);
}

void GameSession::beginRun(World& world) {
    // Taken out even when a daily climb or a challenge decides the seed below, so a chosen seed
    // does not linger for a later run.
    std::optional<std::uint64_t> seed = std::exchange(nextRunSeed, std::nullopt);
    // A daily climb goes before a challenge, and a challenge before a chosen seed. If none
    // applies, the first run finds runsBegun_ at 0 and gets no seed, while the second finds 1 and
    // derives its seed from runSeed, which is still 1 unless something else has set it.
    if (daily.active())
        seed = dailySeed(daily.date);
    else if (challenge)
        seed = challenge->seed;
    else if (!seed && runsBegun_ > 0)
        seed = Random::following(runSeed);
    // Counted before the early return, or an unseeded first run would leave every later one
    // unseeded too.
    ++runsBegun_;
    if (!seed) return;
    runSeed = *seed;
    world.random().seed(runSeed);
    world.log().debug("run seed " + std::to_string(runSeed));
}

// False until claim() has made the store.
bool GameSession::mayWrite() const {
    return store_ && store_->mayWrite();
}

void GameSession::loadBestRun(World& world) {
    std::string note;
    auto best = dj::loadBestRun(files_, &note);
    if (!note.empty()) world.log().error(note);
    // Dropped first, so that a reload which finds no best run, or one without ghost points, leaves
    // no ghost of an earlier read.
    bestRun.reset();
    if (best && !best->ghost.points.empty()) bestRun = std::move(best->ghost);
}

void GameSession::report(Log& log) {
    if (!store_) return;
    for (const auto& message : store_->takeMessages()) {
        if (message.error)
            log.error(message.text);
        else if (message.detail)
            log.debug(message.text);
        else
            log.info(message.text);
    }
}

void GameSession::updateDataVersion(World& world) {
    if (!mayWrite()) return;
    // Only a check: whatever it holds, the file is written anew below and
    // never keeps the progress file from loading.
    const nrbf::FileRead read = files_.read(kDataVersionFile, nrbf::kMaxSaveFileSize);
    if (read.state == nrbf::FileRead::State::Unreadable) {
        world.log().error(files_.setAside(kDataVersionFile, "the data-version file", read.why));
    } else if (read.state == nrbf::FileRead::State::Read) {
        // A file that reads but does not decode is not set aside, unlike an unreadable one: it is
        // logged and then overwritten.
        if (auto version = nrbf::decodeDataVersion(read.bytes); !version)
            world.log().error("data-version file " + files_.pathOf(kDataVersionFile) +
                              " holds no data version (" + version.error() + "), writing it anew");
    }
    const auto written = files_.write(kDataVersionFile, nrbf::encodeDataVersion(dataVersion));
    if (!written) world.log().error("cannot write the data-version file: " + written.error());
}

void GameSession::reloadProgress(World& world) {
    if (!store_) return;
    auto loaded = store_->load();
    report(world.log());
    if (loaded) progress = std::move(*loaded);
}

void GameSession::saveProgress(World& world) {
    if (!store_) return;
    progress.saveTime = nrbf::DateTime{world.device().localNow().ticks, nrbf::DateTimeKind::Local};
    store_->save(progress);
    report(world.log());
}

void GameSession::saveSettings(World& world) {
    if (!mayWrite()) return;
    if (const std::string error = savePlayerSettings(files_, settings); !error.empty())
        world.log().error(error);
}

void GameSession::flushSaves(World& world) {
    if (!store_) return;
    store_->flush();
    report(world.log());
}

}  // namespace dj
