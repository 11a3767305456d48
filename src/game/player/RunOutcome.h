#pragma once

#include <string>

namespace dj {

// How a run ended, for the screen that follows it.
struct RunOutcome {
    int score = 0;
    // The best before this run: of every normal run, or of its day for a
    // daily climb.
    int best = 0;
    bool newBest = false;   // the score beat it
    std::string dailyDate;  // the day of a daily climb; empty for a normal run

    bool daily() const { return !dailyDate.empty(); }
};

}  // namespace dj
