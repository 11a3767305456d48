#pragma once

#include <optional>
#include <string>

#include "game/replay/Recording.h"

namespace dj {

class Controller;
class World;

// The best normal run's recording, "BestRun.dat" in the data folder: the
// session up to that run's end, with the run's ghost.
inline constexpr const char* kBestRunFile = "/BestRun.dat";

// The recording in `path`, whatever build made it; nothing when there is
// none. One that cannot be read is set aside, with a line in `note`.
std::optional<Recording> loadBestRun(const std::string& path, std::string* note = nullptr);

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
