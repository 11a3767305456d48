#include "game/core/GameSession.h"

#include <cerrno>

#include "engine/device/Device.h"
#include "engine/device/Log.h"
#include "engine/scene/World.h"
#include "game/replay/BestRun.h"
#include "nrbf/DateTime.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/ProgressStore.h"
#include "nrbf/SaveFile.h"

namespace dj {

GameSession::GameSession() = default;
GameSession::~GameSession() = default;

GameSession* GameSession::of(const World& world) {
    return world.lent<GameSession>();
}

const PlayerSettings& settingsOf(const World& world) {
    static const PlayerSettings kDefaults;
    const GameSession* session = GameSession::of(world);
    return session ? session->settings : kDefaults;
}

void buzz(World& world, int milliseconds) {
    if (settingsOf(world).vibration) world.device().vibrate(milliseconds);
}

void GameSession::load(World& world) {
    world.lend(this);
    world.lend(&translations);
    if (loaded_) return;
    loaded_ = true;
    folder_ = world.device().dataPath();
    dataVersion = DataVersion{1, 0};
    progress = GameProgressData{};
    // One copy of the game writes to a save folder; the lock comes first, so
    // that a second copy touches no file at all.
    store_ = std::make_unique<nrbf::ProgressStore>(folder_ + kProgressFile);
    store_->claim();
    report(world);
    updateDataVersion(world);
    reloadFolder(world);
    translations.load(world.device(), world.log());
}

void GameSession::reloadFolder(World& world) {
    if (!loaded_) return;
    reloadProgress(world);
    if (const std::string news = loadPlayerSettings(folder_ + kSettingsFile, settings); !news.empty())
        world.log().error(news);
    dailyBests = DailyBests(folder_);
    std::string note;
    dailyBests.load(&note);
    if (!note.empty()) world.log().error(note);
    loadBestRun(world);
}

bool GameSession::mayWrite() const {
    return store_ && store_->mayWrite();
}

void GameSession::loadBestRun(World& world) {
    std::string note;
    auto best = dj::loadBestRun(folder_ + kBestRunFile, &note);
    if (!note.empty()) world.log().error(note);
    bestRun.reset();
    if (best && !best->ghost.points.empty()) bestRun = std::move(best->ghost);
}

void GameSession::report(World& world) {
    if (!store_) return;
    for (const auto& message : store_->takeMessages()) {
        if (message.error)
            world.log().error(message.text);
        else if (message.detail)
            world.log().debug(message.text);
        else
            world.log().info(message.text);
    }
}

void GameSession::updateDataVersion(World& world) {
    if (!mayWrite()) return;
    const std::string path = folder_ + kDataVersionFile;
    for (const std::string& stray : nrbf::removeTemporaries(path))
        world.log().info("removed " + stray + ", left by a save that was cut short");
    nrbf::FileKind kind = nrbf::FileKind::Missing;
    const int probe = nrbf::systemFileSystem().kindOf(path, kind);
    if (probe != ENOENT && probe != ENOTDIR) {
        // Only a check: whatever it holds, the file is written anew below and
        // never keeps the progress file from loading.
        auto bytes = nrbf::readFile(path);
        if (!bytes) {
            world.log().error("data-version file unreadable, writing it anew: " + bytes.error());
        } else if (auto version = nrbf::decodeDataVersion(bytes.value()); !version) {
            world.log().error("data-version file " + path + " holds no data version (" + version.error() +
                              "), writing it anew");
        }
    }
    const auto written = nrbf::saveAtomically(path, nrbf::encodeDataVersion(dataVersion));
    if (!written) world.log().error("cannot write the data-version file: " + written.error());
}

void GameSession::reloadProgress(World& world) {
    if (!store_) return;
    auto loaded = store_->load();
    report(world);
    if (loaded) progress = std::move(*loaded);
}

void GameSession::saveProgress(World& world) {
    if (!store_) return;
    progress.saveTime = nrbf::DateTime{world.device().localNow().ticks, nrbf::DateTimeKind::Local};
    store_->save(progress);
    report(world);
}

void GameSession::saveSettings(World& world) {
    if (!mayWrite()) return;
    if (const std::string error = savePlayerSettings(folder_ + kSettingsFile, settings); !error.empty())
        world.log().error(error);
}

void GameSession::flushSaves(World& world) {
    if (!store_) return;
    store_->flush();
    report(world);
}

}  // namespace dj
