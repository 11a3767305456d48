#pragma once

#include <atomic>
#include <cstddef>

namespace dj {

// The music's gain under the effects: while any effect sounds, the music
// glides down by `depthDb` over the attack time, stays down, and once the
// last effect has ended glides back up to 1 over the release time. The glides
// are straight lines in decibels, so that the dip sounds even, and a glide
// turns back wherever it stands when an effect starts or ends mid-way.
//
// Its clock is its own: `advance` moves the present on (a mixer by the
// frames it mixed, a model by its clock), and `hold` may be called from
// another thread than the one that advances it.
class Ducker {
  public:
    // The mixers' settings: down in a few ms, so that the music is down by
    // an effect's loudest moment, and back over a few hundred ms, so that it
    // swells in rather than jumps.
    static constexpr float kDepthDb = 7.0f;
    static constexpr float kAttackSeconds = 0.005f;
    static constexpr float kReleaseSeconds = 0.4f;

    explicit Ducker(float depthDb = kDepthDb, float attackSeconds = kAttackSeconds,
                    float releaseSeconds = kReleaseSeconds);

    // An effect sounds from the present on for `seconds`.
    void hold(double seconds);
    // Moves the present `seconds` on.
    void advance(double seconds);
    // The gain at the present (1: not ducking).
    float gain() const;
    // The gain `seconds` after the present, with no effect starting before then.
    float gainAfter(double seconds) const;
    // Scales `frames` frames of `channels` interleaved samples at `sampleRate`,
    // the first of them `offset` seconds after the present, by the gain at
    // each frame; the present stays where it is.
    void apply(float* samples, std::size_t frames, int channels, int sampleRate, double offset = 0.0) const;

    float depthDb() const { return depthDb_; }
    float attackSeconds() const { return attack_; }
    float releaseSeconds() const { return release_; }
    // Whether an effect is sounding at the present.
    bool held() const { return heldUntil_.load() > now_.load(); }

  private:
    // The dip in decibels (0 to depthDb) `seconds` after the present.
    float dipAfter(double seconds) const;

    float depthDb_;
    float attack_;
    float release_;
    std::atomic<double> now_{0.0};
    std::atomic<double> heldUntil_{0.0};
    std::atomic<float> dip_{0.0f};  // at the present, in dB
};

}  // namespace dj
