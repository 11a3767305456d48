/*
 * Works out the music's dip in decibels from three atomics: the present, the end of the latest
 * hold and the dip at the present. hold pushes the end out, advance moves the present on, and the
 * gain methods and apply look ahead through dipAfter without changing anything.
 */
#include "engine/audio/Ducker.h"

#include <algorithm>
#include <cmath>

namespace dj {

// The floors on the two times keep dipAfter from dividing by zero.
Ducker::Ducker(float depthDb, float attackSeconds, float releaseSeconds)
    : depthDb_(std::max(0.0f, depthDb)),
      attack_(std::max(1e-4f, attackSeconds)),
      release_(std::max(1e-4f, releaseSeconds)) {}

void Ducker::hold(double seconds) {
    const double until = now_.load() + std::max(0.0, seconds);
    double held = heldUntil_.load();
    // A failed exchange reloads held, so the loop ends once a later end is in place: a short
    // effect never shortens a longer hold.
    while (held < until && !heldUntil_.compare_exchange_weak(held, until)) {
    }
}

void Ducker::advance(double seconds) {
    if (seconds <= 0.0) return;
    // The dip comes first because dipAfter measures from the old present.
    dip_.store(dipAfter(seconds));
    now_.store(now_.load() + seconds);
}

float Ducker::dipAfter(double seconds) const {
    const double depth = depthDb_;
    double dip = dip_.load();
    const double held = heldUntil_.load() - now_.load();
    double rising = seconds;  // the time spent after the last effect ended
    if (held > 0.0) {
        const double down = std::min(seconds, held);
        // With 7 dB, 5 ms and 400 ms, a 2 ms hold from rest dips 2.8 dB; 100 ms later 1.75 dB is
        // regained, leaving 1.05.
        dip = std::min(depth, dip + depth / attack_ * down);
        rising = seconds - down;
    }
    if (rising > 0.0) dip = std::max(0.0, dip - depth / release_ * rising);
    return static_cast<float>(dip);
}

float Ducker::gain() const {
    return std::pow(10.0f, -dip_.load() / 20.0f);
}

float Ducker::gainAfter(double seconds) const {
    return std::pow(10.0f, -dipAfter(seconds) / 20.0f);
}

void Ducker::apply(float* samples, std::size_t frames, int channels, int sampleRate, double offset) const {
    if (depthDb_ <= 0.0f || (dip_.load() <= 0.0f && !held())) return;
    const auto width = static_cast<std::size_t>(std::max(1, channels));
    const double frame = 1.0 / static_cast<double>(std::max(1, sampleRate));
    for (std::size_t i = 0; i < frames; ++i) {
        const float g = gainAfter(offset + static_cast<double>(i) * frame);
        for (std::size_t c = 0; c < width; ++c) samples[i * width + c] *= g;
    }
}

}  // namespace dj
