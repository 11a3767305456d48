#include "app/FramePacer.h"

#include <chrono>
#include <thread>

namespace dj {

namespace {
// A window of frames decides whether presenting waits: most of them shorter
// than half a period cannot have waited for the display.
constexpr int kWatchedFrames = 30;
constexpr int kEarlyFrames = 20;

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
}

void FramePacer::framePresented() {
    const double now = clock_.now();
    if (!pacing_) {
        if (lastPresent_ >= 0.0) {
            ++watched_;
            early_ += now - lastPresent_ < 0.5 * period_;
            if (early_ >= kEarlyFrames) pacing_ = true;
            if (watched_ >= kWatchedFrames) watched_ = early_ = 0;
        }
        lastPresent_ = now;
        if (!pacing_) return;
    }
    // The deadline after the last one; after a stall (or at the first frame),
    // one period from now.
    deadline_ = deadline_ >= 0.0 && now - deadline_ < period_ ? deadline_ + period_ : now + period_;
    if (deadline_ > now) {
        clock_.sleepUntil(deadline_);
        ++sleeps_;
    }
}

}  // namespace dj
