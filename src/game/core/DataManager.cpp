/*
 * Moves the progress record, the player's settings and the data version between memory and the
 * save folder. Progress goes through a ProgressStore, whose messages are passed to the log after
 * each claim, load, save and flush; the other two files are handled directly and ask the store for
 * permission before they are written. The claim in awake has to come before all of this.
 */
#include "game/core/DataManager.h"

#include <cerrno>

#include "engine/device/Device.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "game/core/PlayerSettings.h"
#include "nrbf/DateTime.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/SaveFile.h"

namespace dj {

void DataManager::awake() {
    if (!takeSingleInstance(instance, *this)) return;
    dataVersion = DataVersion{1, 0};
    // A fresh record has to be in place before loading, because LoadGameProgress leaves `progress`
    // alone when nothing can be read. A new player starts from this one.
    progress = GameProgressData{};
    // One copy of the game writes to a save folder; the lock comes first, so
    // that a second copy touches no file at all.
    store().claim();
    report();
    UpdateDataVersion();
    LoadGameProgress();
    LoadPlayerSettings();
}

void DataManager::LoadPlayerSettings() {
    if (const std::string news = loadPlayerSettings(pathOf(settingsFile)); !news.empty())
        world().log().error(news);
}

void DataManager::SavePlayerSettings() {
    if (!store().mayWrite()) return;
    if (const std::string error = savePlayerSettings(pathOf(settingsFile)); !error.empty())
        world().log().error(error);
}

std::string DataManager::pathOf(const std::string& file) const {
    return world().device().dataPath() + file;
}

nrbf::ProgressStore& DataManager::store() {
    // Built at first use, because the path needs the world's device. The file name is fixed from
    // then on: changing `gameProgressFile` later does not move the store.
    if (!store_) store_ = std::make_unique<nrbf::ProgressStore>(pathOf(gameProgressFile));
    return *store_;
}

void DataManager::report() {
    for (const auto& message : store().takeMessages()) {
        if (message.error)
            world().log().error(message.text);
        else
            world().log().info(message.text);
    }
}

void DataManager::UpdateDataVersion() {
    if (!store().mayWrite()) return;
    const std::string path = pathOf(dataVersionFile);
    for (const std::string& stray : nrbf::removeTemporaries(path))
        world().log().info("removed " + stray + ", left by a save that was cut short");
    nrbf::FileKind kind = nrbf::FileKind::Missing;
    const int probe = nrbf::systemFileSystem().kindOf(path, kind);
    // A missing file or folder is normal on a first start and passes silently. Any other probe
    // error goes on to the read, so that its failure is logged.
    if (probe != ENOENT && probe != ENOTDIR) {
        // Only a check: whatever it holds, the file is written anew below and
        // never keeps the progress file from loading.
        auto bytes = nrbf::readFile(path);
        if (!bytes) {
            world().log().error("data-version file unreadable, writing it anew: " + bytes.error());
        } else if (auto version = nrbf::decodeDataVersion(bytes.value()); !version) {
            world().log().error("data-version file " + path + " holds no data version (" + version.error() +
                                "), writing it anew");
        }
    }
    const auto written = nrbf::saveAtomically(path, nrbf::encodeDataVersion(dataVersion));
    if (!written) world().log().error("cannot write the data-version file: " + written.error());
}

void DataManager::LoadGameProgress() {
    auto loaded = store().load();
    report();
    if (loaded) progress = std::move(*loaded);
}

void DataManager::SaveGameProgress() {
    // The stamp is set before the save so that it is part of the written record.
    progress.saveTime = nrbf::DateTime{world().device().localNow().ticks, nrbf::DateTimeKind::Local};
    store().save(progress);
    report();
}

void DataManager::FlushSaves() {
    store().flush();
    report();
}

}  // namespace dj
