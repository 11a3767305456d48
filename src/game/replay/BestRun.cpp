#include "game/replay/BestRun.h"

#include "engine/scene/World.h"
#include "game/player/Controller.h"
#include "game/player/DefeatManager.h"
#include "nrbf/SaveFile.h"

namespace dj {

std::optional<Recording> loadBestRun(const std::string& path, std::string* note) {
    nrbf::FileKind kind = nrbf::FileKind::Missing;
    if (nrbf::systemFileSystem().kindOf(path, kind) != 0 || kind == nrbf::FileKind::Missing)
        return std::nullopt;
    auto bytes = nrbf::readFile(path);
    std::string error = bytes ? "" : bytes.error();
    if (bytes) {
        auto recording = decodeRecording(bytes.value());
        if (recording) return std::move(recording).value();
        error = recording.error();
    }
    const auto moved = nrbf::setAsideUnreadable(path);
    if (note)
        *note = "the best run's recording cannot be read (" + error + "); " +
                (moved ? "set aside as " + moved.value() : "nor set aside: " + moved.error());
    return std::nullopt;
}

bool runUnderway(const Controller& controller) {
    return controller.isStarted && !(controller.defeatManager && controller.defeatManager->IsDead());
}

bool RunClock::tick(World& world, const Controller& controller) {
    if (!runUnderway(controller)) return false;
    seconds_ += world.clock().deltaTime;
    return true;
}

}  // namespace dj
