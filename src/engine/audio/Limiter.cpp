#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace dj {

Limiter::Limiter(int sampleRate, int channels, float ceiling, float attackSeconds, float releaseSeconds)
    : channels_(std::max(1, channels)),
      ceiling_(ceiling),
      attackStep_(1.0f / std::max(1.0f, attackSeconds * static_cast<float>(sampleRate))),
      releaseStep_(1.0f / std::max(1.0f, releaseSeconds * static_cast<float>(sampleRate))) {}

void Limiter::process(float* samples, std::size_t frames) {
    if (frames == 0) return;
    const auto width = static_cast<std::size_t>(channels_);
    // The gain each frame allows, then lowered ahead of loud frames so that the
    // gain can reach it in time.
    allowed_.resize(frames);
    bool loud = false;
    for (std::size_t i = 0; i < frames; ++i) {
        float peak = 0.0f;
        for (std::size_t c = 0; c < width; ++c) peak = std::max(peak, std::abs(samples[i * width + c]));
        allowed_[i] = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        loud = loud || peak > ceiling_;
    }
    if (!loud && gain_ >= 1.0f) return;
    for (std::size_t i = frames - 1; i-- > 0;)
        allowed_[i] = std::min(allowed_[i], allowed_[i + 1] + attackStep_);
    for (std::size_t i = 0; i < frames; ++i) {
        gain_ = std::min(allowed_[i], gain_ + releaseStep_);
        // The clamp only catches rounding: the gain already brings the frame to the ceiling.
        for (std::size_t c = 0; c < width; ++c)
            samples[i * width + c] = std::clamp(samples[i * width + c] * gain_, -ceiling_, ceiling_);
    }
}

}  // namespace dj
