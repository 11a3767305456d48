#pragma once

#include <cstdint>
#include <string>

namespace dj {

// How a run ended, for the screen that follows it.
struct RunOutcome {
    int score = 0;
    // The best before this run: of every normal run, of its day for a daily
    // climb, or of the runs on slower platforms.
    int best = 0;
    bool newBest = false;    // the score beat it
    std::string dailyDate;   // the day of a daily climb; empty for a normal run
    bool slower = false;     // played on slower platforms
    std::uint64_t seed = 0;  // the run's platforms: a challenge hands it on
    int challenge = 0;       // the score to beat on a challenge's platforms, or 0

    bool daily() const { return !dailyDate.empty(); }
    bool challengeBeaten() const { return challenge > 0 && score > challenge; }
};

}  // namespace dj
