/*
 * Picks the parts of a session kept as the best run, reads them back from the data folder, and
 * counts a run's game time while runUnderway() holds.
 */
#include "game/replay/BestRun.h"

#include "engine/scene/World.h"
#include "game/player/Controller.h"
#include "game/player/DefeatManager.h"
#include "nrbf/DataFolder.h"

namespace dj {

Recording bestRunRecording(const Recording& session, const GhostTrack& ghost) {
    Recording r;
    r.build = session.build;
    r.seed = session.seed;
    r.screen = session.screen;
    r.dailyDate = session.dailyDate;
    r.frames = session.frames;
    r.endHash = session.endHash;
    r.ghost = ghost;
    return r;
}

std::optional<Recording> loadBestRun(nrbf::DataFolder& folder, std::string* note) {
    const nrbf::FileRead read = folder.read(kBestRunFile, kMaxBestRunFile);
    if (read.state == nrbf::FileRead::State::Missing) return std::nullopt;
    // The folder's reason stands if the read failed; after a read that does not decode, the
    // decoder's takes its place. Both end in setAside().
    std::string error = read.why;
    if (read.state == nrbf::FileRead::State::Read) {
        auto recording = decodeRecording(read.bytes);
        if (recording) return std::move(recording).value();
        error = recording.error();
    }
    const std::string line = folder.setAside(kBestRunFile, "the best run's recording", error);
    if (note) *note = line;
    return std::nullopt;
}

// A controller without a defeat manager counts as not defeated.
bool runUnderway(const Controller& controller) {
    return controller.isStarted && !(controller.defeatManager && controller.defeatManager->IsDead());
}

// Frames before the start and after the defeat add nothing.
bool RunClock::tick(World& world, const Controller& controller) {
    if (!runUnderway(controller)) return false;
    seconds_ += world.clock().deltaTime;
    return true;
}

}  // namespace dj
