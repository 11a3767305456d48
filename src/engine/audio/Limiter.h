#pragma once

#include <cstddef>
#include <vector>

namespace dj {

// Keeps a mix of interleaved float samples under a ceiling without clipping it.
// The default ceiling, 1.5 dB under full scale, leaves room for the peaks that
// the device's conversion finds between samples, so that the true peak stays
// at or under -1 dBTP.
// Each buffer is looked over before it is changed: the gain glides down over
// the attack time ahead of any frame that would pass the ceiling (from the start
// of the buffer at the earliest, so a loud first frame takes it down at once),
// is never above what that frame allows, and glides back up to 1 over the
// release time. The channels of a frame share one gain, so the stereo image
// stays put. A mix that stays under the ceiling passes untouched.
class Limiter {
  public:
    explicit Limiter(int sampleRate, int channels, float ceiling = 0.84f, float attackSeconds = 0.002f,
                     float releaseSeconds = 0.15f);

    // Limits `frames` frames of `channels` samples each, in place.
    void process(float* samples, std::size_t frames);

    float ceiling() const { return ceiling_; }
    int channels() const { return channels_; }
    // The gain on the last frame processed (1: not limiting).
    float gain() const { return gain_; }

  private:
    int channels_;
    float ceiling_;
    float attackStep_;   // the most the gain falls per frame ahead of a loud frame
    float releaseStep_;  // the most it rises per frame after one
    float gain_ = 1.0f;
    std::vector<float> allowed_;  // per frame of the buffer, reused
};

}  // namespace dj
