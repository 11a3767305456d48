#pragma once

#include <cstdint>

namespace dj {

// Keeps the windowed loop at an even frame rate. Where presenting waits for
// the display (vsync) the display sets the pace and the pacer only watches
// the rate that frames are presented at: when it is off the target by more
// than half a percent (a renderer that reports vsync and does not wait, or
// imitates it with whole-millisecond waits, as SDL's software renderer
// does), the pacer paces from then on. Pacing sleeps to deadlines one period
// apart, so the time a sleep oversleeps is taken from the next one; after a
// late frame the following frames run at once until the schedule is kept
// again, and only after a stall of several frames does it give up the lost
// frames (with no burst), staying on the same beat.
class FramePacer {
  public:
    // The time it keeps, in seconds from any start, and its sleep.
    class Clock {
      public:
        virtual ~Clock() = default;
        virtual double now() = 0;
        virtual void sleepUntil(double when) = 0;
    };
    // The process's steady clock.
    static Clock& systemClock();

    // `framesPerSecond`: the display's rate with vsync, the cap without.
    FramePacer(Clock& clock, double framesPerSecond, bool vsync);

    // After each frame has been presented; sleeps when the pacer paces.
    void framePresented();
    // After a pause: the next frame is due one period from now.
    void restart();
    // Frames `divisor` periods apart (1: the full rate), on the same beat; a
    // lower rate is paced whether or not presenting waits.
    void slowDown(int divisor);

    // Whether it paces now (no vsync, or vsync found off the target rate).
    bool pacing() const { return pacing_; }
    std::uint64_t sleeps() const { return sleeps_; }

  private:
    void watch(double now);
    void startWindow(double now);

    Clock& clock_;
    double period_;
    bool pacing_;
    int divisor_ = 1;
    double deadline_ = -1.0;  // of the next frame; negative: none yet
    double lastPresent_ = -1.0;
    double windowStart_ = -1.0;  // of the frames presented on time since then
    int windowFrames_ = 0;
    std::uint64_t sleeps_ = 0;
};

}  // namespace dj
