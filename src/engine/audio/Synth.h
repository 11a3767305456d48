#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace dj {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay, sustain, release: the loudness of a tone over time, 0..1.
struct Envelope {
    float attack = 0.005f;  // seconds to full
    float decay = 0.06f;    // seconds from full down to sustain
    float sustain = 0.7f;   // level while held
    float release = 0.08f;  // seconds from the level at release to silence

    // Gain `t` seconds after the start of a tone held for `held` seconds.
    float gain(float t, float held) const;
};

// One sound: a wave whose pitch sweeps exponentially from startHz to endHz over
// the tone's whole length (held time plus release). For noise the frequencies
// are the cutoff of a low-pass filter, so a sweep darkens or brightens it.
struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    float endHz = 0.0f;  // 0: no sweep
    float held = 0.15f;  // seconds before the release starts
    float volume = 0.5f;
    Envelope envelope;
    float duty = 0.5f;       // of the square wave
    float vibratoHz = 0.0f;  // pitch wobble
    float vibratoSemitones = 0.0f;
    std::uint32_t seed = 1;  // of the noise
    // Where it stands in a stereo synth, -1 (left) to 1 (right): the far
    // channel is turned down, the near one stays at the tone's volume.
    float pan = 0.0f;

    float length() const { return held + envelope.release; }
};

// Frequency of a MIDI note number (69 is A4, 440 Hz).
float noteHz(float midiNote);

// Renders tones into a float buffer, mono or stereo (interleaved left, right),
// and turns it into an AudioClip. In loop mode the buffer has a fixed length
// and whatever sounds past its end wraps to its start, so the clip loops
// without a click. One made not to render only measures: its clips have their
// lengths and no samples, for a world that plays nothing.
class Synth {
  public:
    explicit Synth(int sampleRate = 44100, bool render = true, int channels = 1)
        : sampleRate_(sampleRate), channels_(channels == 2 ? 2 : 1), render_(render) {}

    void add(const Tone& tone, float at = 0.0f);
    // Another synth's sound, scaled by gain, from `at` seconds; a mono one
    // sounds in both channels of a stereo one, a stereo one in a mono one as
    // its two channels' mean.
    void mix(const Synth& other, float at = 0.0f, float gain = 1.0f);
    // Fixes the length and wraps sound past it to the start (for loops).
    void setLoopLength(float seconds);
    // Silence up to `seconds` (a clip never ends before this).
    void extendTo(float seconds);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
    const std::vector<float>& samples() const { return samples_; }
    float peak() const;
    // Root mean square of all samples: how loud it is, where peak() says how
    // near full scale it comes.
    float rms() const;
    // Brings the loudest moments down to `threshold` of the peak, so that the
    // sound can be turned up further before its peak reaches a level: the
    // gain glides down over `attack` seconds ahead of each frame that would
    // pass the threshold, and back up over `release` after it. The channels
    // share one gain. A loop stays seamless: the gain near its end looks
    // ahead into its start, and its start carries on from its end.
    void limitPeaks(float threshold, float attack = 0.004f, float release = 0.12f);

    // 16-bit clip, scaled down if needed so the loudest sample is at most `ceiling`.
    ClipPtr clip(std::string name, float ceiling = 0.9f) const;
    // 16-bit clip scaled up or down so its loudest sample is `level` of full scale:
    // the sound's level in a mix, whatever the volumes of its tones add up to.
    ClipPtr clipAtPeak(std::string name, float level) const;

  private:
    // Adds to one frame: in mono the left value alone.
    void addFrame(std::size_t frame, float left, float right);
    void resizeFrames(std::size_t frames);

    int sampleRate_;
    int channels_;
    bool render_;
    std::vector<float> samples_;
    bool loop_ = false;
};

// A step sequencer: each track plays one instrument on a grid of steps; a note
// is a MIDI number, or kRest. A note followed by kHold steps sounds longer.
struct Track {
    static constexpr int kRest = -1;
    static constexpr int kHold = -2;
    Tone instrument;
    std::vector<int> notes;
    float gate = 0.8f;  // part of its steps a note is held
    float volume = 1.0f;
    float pan = 0.0f;  // in a stereo rendering, as Tone::pan
};

struct Sequence {
    float bpm = 120.0f;
    int stepsPerBeat = 4;
    std::vector<Track> tracks;

    float stepSeconds() const { return 60.0f / (bpm * static_cast<float>(stepsPerBeat)); }
    int steps() const;  // the longest track's
    float length() const { return stepSeconds() * static_cast<float>(steps()); }
};

// The sequence as one seamless loop: its length is exactly its steps, and notes
// that ring past the end carry over into the start. Not rendered, it only
// measures. In stereo each track stands where its pan puts it.
Synth renderSequence(const Sequence& sequence, int sampleRate = 44100, bool render = true, int channels = 1);
// The same as a clip, scaled down if needed to stay under 0.9 of full scale.
ClipPtr renderLoop(const Sequence& sequence, std::string name, int sampleRate = 44100);

}  // namespace dj
