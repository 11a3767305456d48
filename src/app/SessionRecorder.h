#pragma once

#include <optional>
#include <string>

#include "app/Options.h"
#include "game/replay/BestRun.h"
#include "game/replay/Recording.h"

namespace dj {

class World;

// Records a session as it is played: the data files the game reads at its
// start, the seed, the frame times and every input the frame loop passes on.
// Through the session it follows each normal run's player for the ghost, and
// keeps the best run's recording in the data folder; at the end it writes
// the session's recording where --record says. Without --record nothing
// reads the session's frames, inputs, data files and best ghost, so they are
// not kept: only the ghost of the run in play grows, within
// GhostTrack::kMostPoints.
class SessionRecorder {
  public:
    // Before the world reads the data folder. `recordPath`: where finish
    // writes the session's recording, or empty for none.
    SessionRecorder(const std::string& dataFolder, std::uint64_t seed, const std::string& dailyDate,
                    const std::string& recordPath);
    void setScreen(Vec2 size) { recording_.screen = size; }
    void input(const RecordedInput& input) {
        if (!recordPath_.empty()) recording_.inputs.add(input);
    }
    // The time the world is to step by: a window's, rounded to the grid.
    double frameTime(double measured, bool varies);
    // After every frame.
    void afterFrame(World& world);
    // A run has ended with `score`, the next one loaded.
    void runEnded(World& world, int score);
    // The session's end: the run in play counts as ended; writes the
    // recording if a path was given. False when it could not be written.
    bool finish(World& world, int scoreInPlay);

    const Recording& recording() const { return recording_; }

  private:
    Recording snapshot(World& world, const GhostTrack& ghost) const;
    void offerBest(World& world, int score);

    std::string folder_;
    std::string recordPath_;
    // The session's identity; its data, frames and inputs only for recordPath_.
    Recording recording_;
    FrameTimeGrid grid_;
    RunClock clock_;
    GhostTrack track_;
    GhostTrack sessionBest_;
    // The best run's score in the folder, -1 without one; read from the
    // session at the first run's end.
    std::optional<int> bestKept_;
};

// A recording read for playing back, and the data folder of its own that it
// plays in (made from the recorded data files, removed afterwards).
class ReplaySource {
  public:
    ReplaySource() = default;
    ~ReplaySource();
    ReplaySource(const ReplaySource&) = delete;
    ReplaySource& operator=(const ReplaySource&) = delete;

    // Reads `path`; a recording of another build is refused. `error` says why.
    bool load(const std::string& path, std::string& error);
    // The session's options for playing it: its screen, its frames, its data.
    Options optionsFor(const Options& asked) const;
    const Recording& recording() const { return recording_; }
    // The time of the frame the world is about to step.
    double frameTime();
    // The inputs of this frame, in their order.
    template <class Feed>
    void feed(std::uint64_t frame, Feed&& feedOne) {
        for (;;) {
            if (!pending_) {
                RecordedInput next;
                if (!inputs_.next(next)) return;
                pending_ = next;
            }
            if (pending_->frame > frame) return;
            feedOne(*pending_);
            pending_.reset();
        }
    }

  private:
    Recording recording_;
    std::string folder_;
    FrameTimeList::Reader frameTimes_;
    // The run of frame times in play and its frames not yet played.
    FrameTimes run_{0, 1.0 / 60.0};
    std::uint64_t leftOfRun_ = 0;
    InputList::Reader inputs_;
    // The next input when it is for a later frame.
    std::optional<RecordedInput> pending_;
};

}  // namespace dj
