#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dj {

// How early or late a tap was against the tap that would have made its
// landing perfect. A jump from a platform that stands still takes as long
// whenever it starts, so a tap `d` seconds sooner lands `d` seconds sooner,
// on a platform that was then `d` seconds back along its drift. The perfect
// tap is the one whose landing finds the platform at `target` (the x of the
// platform stood on): of the moments when the drift passed or will pass
// `target`, the nearest to the landing. Positive: late by that many
// seconds, negative: early. Nothing for a platform that does not drift.
// The drift turns at `leftLimit` and `rightLimit`, as PlatformMovement's.
std::optional<double> tapOffset(float x, int direction, float speed, float target, float leftLimit,
                                float rightLimit);

// The offsets of a run's timed landings, in seconds.
struct TapTimings {
    std::vector<double> offsets;

    void add(double seconds) { offsets.push_back(seconds); }
    bool empty() const { return offsets.empty(); }
    // Mean and (population) standard deviation in milliseconds; 0 without landings.
    double meanMs() const;
    double sdMs() const;
};

// A label for an offset: the whole milliseconds, and whether it was early.
struct TimingText {
    long ms = 0;  // not negative
    bool early = false;
};
TimingText timingText(double seconds);

}  // namespace dj
