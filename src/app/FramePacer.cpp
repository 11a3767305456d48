#include "app/FramePacer.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace dj {

namespace {
// The presented rate is judged over the frames since the last late one: from
// this many on, and anew after the longest window.
constexpr int kFewestWatched = 20;
constexpr int kLongestWindow = 600;
// Off by more than this share of the target, the pacer paces...
constexpr double kRateTolerance = 0.005;
// ...once the window is long enough for the clock's and the display's jitter
// (up to this many seconds at its ends) not to make up the difference.
constexpr double kJitter = 0.002;
// A frame later than this many periods has missed the display; one further
// behind its deadline than this gives up the frames it missed.
constexpr double kLateFrame = 1.5;
constexpr double kCatchUpPeriods = 4.0;

class SteadyClock : public FramePacer::Clock {
  public:
    double now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    void sleepUntil(double when) override {
        std::this_thread::sleep_until(start_ +
                                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(when)));
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
}  // namespace

FramePacer::Clock& FramePacer::systemClock() {
    static SteadyClock clock;
    return clock;
}

FramePacer::FramePacer(Clock& clock, double framesPerSecond, bool vsync)
    : clock_(clock), period_(1.0 / (framesPerSecond > 0.0 ? framesPerSecond : 60.0)), pacing_(!vsync) {}

void FramePacer::restart() {
    deadline_ = -1.0;
    lastPresent_ = -1.0;
    windowStart_ = -1.0;
}

void FramePacer::slowDown(int divisor) {
    if (divisor < 1) divisor = 1;
    if (divisor == divisor_) return;
    divisor_ = divisor;
    windowStart_ = -1.0;
}

void FramePacer::startWindow(double now) {
    windowStart_ = now;
    windowFrames_ = 0;
}

// Counts the frames presented on time and compares their rate with the
// target's.
void FramePacer::watch(double now) {
    const bool late = lastPresent_ < 0.0 || now - lastPresent_ > kLateFrame * period_;
    lastPresent_ = now;
    if (late || windowStart_ < 0.0) return startWindow(now);
    ++windowFrames_;
    const double span = now - windowStart_;
    if (windowFrames_ >= kFewestWatched && span > 0.0) {
        const double off = std::abs(windowFrames_ * period_ / span - 1.0);
        if (off > kRateTolerance && off * span > kJitter) pacing_ = true;
    }
    if (windowFrames_ >= kLongestWindow) startWindow(now);
}

void FramePacer::framePresented() {
    const double now = clock_.now();
    if (!pacing_ && divisor_ == 1) {
        watch(now);
        if (!pacing_) return;
    }
    const double period = period_ * divisor_;
    if (deadline_ < 0.0) {
        deadline_ = now + period;
    } else {
        deadline_ += period;
        // Too far behind to catch up: the next beat after now.
        if (now - deadline_ > kCatchUpPeriods * period)
            deadline_ += std::ceil((now - deadline_) / period) * period;
    }
    if (deadline_ > now) {
        clock_.sleepUntil(deadline_);
        ++sleeps_;
    }
}

}  // namespace dj
