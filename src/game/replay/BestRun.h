#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "game/replay/Recording.h"

namespace dj {

class Controller;
class World;
namespace nrbf {
class DataFolder;
}

// The best normal run, "BestRun.dat" in the data folder: a recording that
// holds the run's ghost and what identifies it (build, seed, screen, the
// frame and state hash it ended on), without the session's frame times and
// inputs, so that its size follows the run's length alone.
inline constexpr const char* kBestRunFile = "/BestRun.dat";
// What the file may hold: the longest ghost is far below this.
inline constexpr std::size_t kMaxBestRunFile = 1 << 20;

// The best run's recording as it is kept: `session`'s identity, `ghost`.
Recording bestRunRecording(const Recording& session, const GhostTrack& ghost);

// The best run in `folder`, whatever build made it; nothing when there is
// none. One that cannot be read is set aside, with a line in `note`.
std::optional<Recording> loadBestRun(nrbf::DataFolder& folder, std::string* note = nullptr);

// Whether a run is under way on the player: started and not defeated. Its
// clock runs only then, for the ghost and for its recording alike.
bool runUnderway(const Controller& controller);

// Seconds of game time a run has been under way, counted frame by frame.
class RunClock {
  public:
    // Adds this frame's game time if the run is under way; true then.
    bool tick(World& world, const Controller& controller);
    float seconds() const { return seconds_; }

  private:
    float seconds_ = 0.0f;
};

}  // namespace dj
