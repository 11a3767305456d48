#pragma once

#include <cstdint>

namespace dj {

// Keeps the windowed loop at an even frame rate. Where presenting waits for
// the display (vsync) the display sets the pace and the pacer only watches:
// a renderer that reports vsync and then does not wait for it (SDL's
// software renderer does so) shows as frames that come much faster than the
// display's rate, and from then on the pacer paces. Pacing sleeps to an
// absolute deadline one frame period after the last, so the time a sleep
// oversleeps is taken from the next one and the rate holds over a minute;
// after a stall the deadlines start again from now, with no burst of frames
// to catch up.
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

    // Whether it paces now (no vsync, or vsync found not to wait).
    bool pacing() const { return pacing_; }
    std::uint64_t sleeps() const { return sleeps_; }

  private:
    Clock& clock_;
    double period_;
    bool pacing_;
    double deadline_ = -1.0;  // of the next frame; negative: none yet
    double lastPresent_ = -1.0;
    int watched_ = 0;  // frames seen while watching vsync
    int early_ = 0;    // of those, the ones much shorter than a period
    std::uint64_t sleeps_ = 0;
};

}  // namespace dj
