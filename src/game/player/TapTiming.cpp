#include "game/player/TapTiming.h"

#include <algorithm>
#include <cmath>

namespace dj {

namespace {

// The length of drift from `x` heading `direction` until it first stands at
// `target`, on the to-and-fro path between the limits; outside them the
// drift runs straight (a platform still drifting in).
double driftLength(double x, int direction, double target, double left, double right) {
    const double width = right - left;
    const bool inside = x >= left && x <= right;
    if (!inside || width <= 0.0) {
        const double ahead = (target - x) * direction;
        if (ahead >= 0.0) return ahead;
        if (!inside) return HUGE_VAL;
    }
    if (width <= 0.0) return HUGE_VAL;
    // A point going round a loop twice the width long: heading right at
    // loop place u = x - left, heading left at 2 width - (x - left).
    const double loop = 2.0 * width;
    const double at = direction > 0 ? x - left : loop - (x - left);
    const double t = std::clamp(target, left, right) - left;
    const auto forward = [&](double place) {
        const double d = std::fmod(place - at, loop);
        return d < 0.0 ? d + loop : d;
    };
    return std::min(forward(t), forward(loop - t));
}

}  // namespace

std::optional<double> tapOffset(float x, int direction, float speed, float target, float leftLimit,
                                float rightLimit) {
    if (!(speed > 0.0f) || direction == 0) return std::nullopt;
    const int d = direction > 0 ? 1 : -1;
    // Back along the drift: where it came from, heading the other way.
    const double back = driftLength(x, -d, target, leftLimit, rightLimit);
    const double ahead = driftLength(x, d, target, leftLimit, rightLimit);
    if (back == HUGE_VAL && ahead == HUGE_VAL) return std::nullopt;
    const double v = speed;
    return back <= ahead ? back / v : -ahead / v;
}

double TapTimings::meanMs() const {
    if (offsets.empty()) return 0.0;
    double sum = 0.0;
    for (const double o : offsets) sum += o;
    return 1000.0 * sum / static_cast<double>(offsets.size());
}

double TapTimings::sdMs() const {
    if (offsets.empty()) return 0.0;
    const double mean = meanMs() / 1000.0;
    double sum = 0.0;
    for (const double o : offsets) sum += (o - mean) * (o - mean);
    return 1000.0 * std::sqrt(sum / static_cast<double>(offsets.size()));
}

TimingText timingText(double seconds) {
    const long ms = std::lround(std::abs(seconds) * 1000.0);
    return {ms, seconds < 0.0 && ms > 0};
}

}  // namespace dj
