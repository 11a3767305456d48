#include "game/core/DataManager.h"

#include <filesystem>
#include <system_error>

#include "engine/device/Device.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#include "nrbf/DateTime.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/SaveFile.h"

namespace dj {
namespace {

// True unless the path is known to name nothing. A folder that cannot be
// looked into counts as "there", so that reading it reports why.
bool mayExist(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return false;
    return !error || (error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory);
}

}  // namespace

void DataManager::awake() {
    if (!takeSingleInstance(instance, *this)) return;
    dataVersion = DataVersion{1, 0};
    progress = GameProgressData{};
    UpdateDataVersion();
    LoadGameProgress();
}

std::string DataManager::pathOf(const std::string& file) const {
    return world().device().dataPath() + file;
}

void DataManager::UpdateDataVersion() {
    const std::string path = pathOf(dataVersionFile);
    if (mayExist(path)) {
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
    const std::string path = pathOf(gameProgressFile);
    if (!mayExist(path)) return;
    auto bytes = nrbf::readFile(path);
    if (bytes) {
        auto read = nrbf::decodeProgress(bytes.value());
        if (read) {
            progress = std::move(read).value();
            return;
        }
        world().log().error("progress file " + path +
                            " is unreadable, keeping the progress in memory: " + read.error());
    } else {
        world().log().error("progress file unreadable, keeping the progress in memory: " + bytes.error());
    }
    unreadableProgressInPlace_ = !setAsideProgressFile();
}

bool DataManager::setAsideProgressFile() {
    const std::string path = pathOf(gameProgressFile);
    const auto moved = nrbf::setAsideUnreadable(path);
    if (!moved) {
        world().log().error("cannot set the unreadable progress file aside: " + moved.error());
        return false;
    }
    world().log().info("unreadable progress file kept as " + moved.value());
    return true;
}

void DataManager::SaveGameProgress() {
    progress.saveTime = nrbf::DateTime{world().device().localNow().ticks, nrbf::DateTimeKind::Local};
    if (unreadableProgressInPlace_) {
        unreadableProgressInPlace_ = !setAsideProgressFile();
        if (unreadableProgressInPlace_) {
            world().log().error("progress not saved: the unreadable progress file is still in the way");
            return;
        }
    }
    const auto written = nrbf::saveAtomically(pathOf(gameProgressFile), nrbf::encodeProgress(progress));
    if (!written) world().log().error("progress not saved: " + written.error());
}

}  // namespace dj
