/*
 * Gathers a session into a Recording, and plays one back. The recorder copies the data files when
 * it is constructed; after that each frame goes through frameTime and afterFrame, which extends
 * the track of the run in play, and offerBest closes each run by comparing that track with the
 * best ones and clearing it. ReplaySource goes the other way: load has to succeed first, then
 * optionsFor sets the session up and frameTime hands the recorded times back one by one. Its
 * temporary folder lasts as long as the object.
 */
#include "app/SessionRecorder.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/device/Log.h"
#include "engine/scene/StateHash.h"
#include "engine/scene/World.h"
#include "game/core/GameSession.h"
#include "game/player/Controller.h"
#include "game/replay/DailyClimb.h"
#include "nrbf/SaveFile.h"

namespace dj {

namespace {

namespace fs = std::filesystem;

// The files of the data folder a session may read as it plays, copied into
// its recording: the small ones, without backups, temporaries, files set
// aside, and recordings.
constexpr std::uintmax_t kLargestCopied = 64 * 1024;

// A size that cannot be read comes back as the largest possible number, so such a file is left out
// too. The skipped endings match anywhere in the name: "save.bak.2" is not copied either.
bool copied(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    std::error_code ignored;
    if (!entry.is_regular_file(ignored) || entry.file_size(ignored) > kLargestCopied) return false;
    for (const char* skip : {".bak", ".tmp", ".unreadable", ".lock"})
        if (name.find(skip) != std::string::npos) return false;
    return "/" + name != kBestRunFile;
}

Status write(const std::string& path, const Recording& recording) {
    const auto bytes = encodeRecording(recording);
    return nrbf::saveAtomically(path, bytes);
}

}  // namespace

SessionRecorder::SessionRecorder(const std::string& dataFolder, std::uint64_t seed,
                                 const std::string& dailyDate, const std::string& recordPath)
    : folder_(dataFolder), recordPath_(recordPath) {
    recording_.build = recordingBuild();
    recording_.seed = seed;
    recording_.dailyDate = dailyDate;
    if (recordPath_.empty()) return;
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (const auto& entry : fs::directory_iterator(dataFolder, error))
        if (copied(entry)) entries.push_back(entry);
    // A directory lists its entries in no particular order; sorting by path gives the same folder
    // the same order in each recording.
    std::sort(entries.begin(), entries.end());
    for (const auto& entry : entries) {
        auto bytes = nrbf::readFile(entry.path().string(), kLargestCopied);
        if (bytes) recording_.data.push_back({entry.path().filename().string(), std::move(bytes.value())});
    }
}

// The value returned is the very one recorded, so the world has to step by it and not by
// `measured`, or a replay would step differently.
double SessionRecorder::frameTime(double measured, bool varies) {
    const double seconds = varies ? grid_.next(measured) : measured;
    if (!recordPath_.empty()) recording_.addFrame(seconds);
    return seconds;
}

namespace {
// The player's controller, from the World's list of them rather than a walk
// over every object each frame.
const Controller* playerController(const World& world) {
    for (const Component* c : world.componentsOfType<Controller>())
        if (!c->sceneObject().isBeingDestroyed() && c->sceneObject().activeInHierarchy())
            return static_cast<const Controller*>(c);
    return nullptr;
}
}  // namespace

void SessionRecorder::afterFrame(World& world) {
    const Controller* controller = playerController(world);
    if (!controller || !clock_.tick(world, *controller)) return;
    const Vec2 at = controller->sceneObject().position();
    // Point n is due at n steps of the run's clock, the first at 0. It is a loop because one long
    // frame may pass several: if the step were 0.1 s, with 3 points held and the clock at 0.45 s,
    // points 3 and 4 would both be due and both get the present position.
    while (clock_.seconds() >= static_cast<float>(track_.points.size()) * GhostTrack::kGhostStep &&
           track_.points.size() < GhostTrack::kMostPoints)
        track_.points.push_back(at);
}

// The frame count and the hash are those of the world at the moment of the call, so this belongs
// where the recording is to end.
Recording SessionRecorder::snapshot(World& world, const GhostTrack& ghost) const {
    Recording r = recording_;
    r.frames = world.clock().frameCount;
    r.endHash = stateHash(world);
    r.ghost = ghost;
    return r;
}

void SessionRecorder::offerBest(World& world, int score) {
    track_.score = score;
    // Strictly greater, so that on a tie the earlier run stays.
    if (!recordPath_.empty() && !track_.points.empty() && score > sessionBest_.score) sessionBest_ = track_;
    // The daily climb's runs are on other platforms, and the slower runs at
    // another pace: no ghost for a normal run. Only the copy of the game that
    // holds the data folder writes to it.
    GameSession* session = GameSession::of(world);
    // Read once and then kept up to date here. The -1 lets a first run that scored 0 be kept,
    // since 0 > -1.
    if (!bestKept_) bestKept_ = session && session->bestRun ? session->bestRun->score : -1;
    if (session && session->mayWrite() && recording_.dailyDate.empty() && !session->slowerRun() &&
        !track_.points.empty() && score > *bestKept_) {
        Recording best = bestRunRecording(recording_, track_);
        best.frames = world.clock().frameCount;
        best.endHash = stateHash(world);
        // bestKept_ and the session's ghost change only after the write has succeeded; after a
        // failed one, a later run still has only the old score to beat.
        if (const auto saved = session->files().write(kBestRunFile, encodeRecording(best)); saved) {
            bestKept_ = score;
            // The next run's ghost is this one.
            session->bestRun = track_;
        } else {
            world.log().error("the best run of " + std::to_string(score) + " is not kept: " + saved.error());
        }
    }
    // Cleared whether or not the run was kept: points are placed by the clock's time, so track and
    // clock must start again together.
    track_ = {};
    clock_ = {};
}

void SessionRecorder::runEnded(World& world, int score) {
    offerBest(world, score);
}

bool SessionRecorder::finish(World& world, int scoreInPlay) {
    // Comes before the snapshot, so that the run in play can still become the best ghost written
    // with it. It runs without a record path too, as the data folder's best run does not depend on
    // one.
    offerBest(world, scoreInPlay);
    if (recordPath_.empty()) return true;
    const auto saved = write(recordPath_, snapshot(world, sessionBest_));
    if (!saved) world.log().error("cannot write the recording " + recordPath_ + ": " + saved.error());
    return saved.ok();
}

// folder_ is set only once mkdtemp has made the folder, so a load refused before that leaves
// nothing to remove, while one that fails later still has its folder cleared away.
ReplaySource::~ReplaySource() {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

bool ReplaySource::load(const std::string& path, std::string& error) {
    auto bytes = nrbf::readFile(path, 64u << 20);
    if (!bytes) {
        error = "cannot read " + path + ": " + bytes.error();
        return false;
    }
    auto recording = decodeRecording(bytes.value());
    if (!recording) {
        error = path + ": " + recording.error();
        return false;
    }
    if (recording.value().build != recordingBuild()) {
        error = path + " was recorded by build " + recording.value().build + ", and this is build " +
                recordingBuild() + ": it may not play the same here, so it is not played";
        return false;
    }
    if (const auto sense = checkForReplay(recording.value()); !sense) {
        error = path + ": " + sense.error() + ", so it is not played";
        return false;
    }
    recording_ = std::move(recording).value();
    // Made from the member, because the local recording has just been moved from.
    frameTimes_ = FrameTimeList::Reader(recording_.frameTimes);
    inputs_ = InputList::Reader(recording_.inputs);
    // A folder of its own, so that the replay reads what the recorded session
    // read and writes nothing of the player's.
    std::string pattern = (fs::temp_directory_path() / "driftjump-replay-XXXXXX").string();
    // mkdtemp replaces the six X in place, so `pattern` holds the real path only after the call.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a folder for the replay's data";
        return false;
    }
    folder_ = pattern;
    for (const DataFileCopy& file : recording_.data) {
        // Each name becomes a path below folder_. One that is empty, is ".." or contains a slash
        // would not name a file directly in it, so that entry is skipped and the rest are still
        // laid out.
        if (file.name.find('/') != std::string::npos || file.name == ".." || file.name.empty()) continue;
        if (const auto saved = nrbf::replaceFile(folder_ + "/" + file.name, file.bytes); !saved) {
            error = "cannot lay out the replay's data: " + saved.error();
            return false;
        }
    }
    return true;
}

// Starts from the options asked for and overrides what the recording settles. The bot, the
// scripted taps and the limit on runs are turned off, since the input and the length come from the
// recording.
Options ReplaySource::optionsFor(const Options& asked) const {
    Options o = asked;
    o.dataDir = folder_;
    o.frames = static_cast<long>(recording_.frames);
    o.runs = -1;
    o.autoplay = false;
    o.taps.clear();
    o.seed = recording_.seed;
    o.seedGiven = true;
    // Rounded to whole pixels and kept at 1 or more: 539.6 becomes 540, and 0 becomes 1.
    o.windowWidth = std::max(1, static_cast<int>(std::lround(recording_.screen.x)));
    o.windowHeight = std::max(1, static_cast<int>(std::lround(recording_.screen.y)));
    return o;
}

// Equal frame times are stored as a count and a value: a count of 3 at 0.016 s answers three
// calls, leftOfRun_ falling to 2, 1 and 0, and the fourth call fetches the next entry. Each call
// uses up one frame, so call it once per frame.
double ReplaySource::frameTime() {
    if (leftOfRun_ == 0) {
        FrameTimes next;
        // Past the last run, the last frame time again.
        if (!frameTimes_.next(next)) return run_.seconds;
        run_ = next;
        leftOfRun_ = next.count;
    }
    --leftOfRun_;
    return run_.seconds;
}

}  // namespace dj
