/*
 * Adds tones into a float buffer and converts the finished mix to 16-bit clips. Values may pass 1
 * while mixing; scaling happens in clip or clipAtPeak, from the peak of the whole buffer. Without
 * loop mode the buffer grows to fit each sound; setLoopLength fixes its size and later sounds
 * wrap, which is why renderSequence calls it before adding notes. With rendering off, add still
 * grows the buffer, so that length() comes out the same.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace dj {

namespace {
constexpr float kTwoPi = 6.28318530717959f;

// Phase runs over one cycle from 0 to 1. Noise has no phase, so add generates it itself.
float waveAt(Wave wave, float phase, float duty) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase * kTwoPi);
        case Wave::Square:
            return phase < duty ? 1.0f : -1.0f;
        case Wave::Triangle:
            return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Noise:
            break;
    }
    return 0.0f;
}

ClipPtr toClip(std::string name, int sampleRate, const std::vector<float>& samples, float gain) {
    auto out = std::make_shared<AudioClip>();
    out->name = std::move(name);
    out->sampleRate = sampleRate;
    // Scaling by 32767 on both sides keeps the range symmetric, and the clamp keeps each rounded
    // value within 16 bits.
    const float scale = gain * 32767.0f;
    out->samples.reserve(samples.size());
    for (float s : samples)
        out->samples.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(s * scale, -32767.0f, 32767.0f))));
    out->length = out->duration();
    return out;
}
}  // namespace

// The release starts from the level reached at `held`, so a tone let go during its attack fades
// from there without a jump. With the default envelope and held = 0.15, t = 0.19 is halfway
// through the release: 0.7 * 0.5 = 0.35.
float Envelope::gain(float t, float held) const {
    if (t < 0.0f) return 0.0f;
    const auto ads = [&](float at) {
        if (at < attack) return attack > 0.0f ? at / attack : 1.0f;
        // With a decay of zero this branch is not entered, so nothing is divided by zero.
        if (at < attack + decay) return 1.0f - (1.0f - sustain) * (at - attack) / decay;
        return sustain;
    };
    if (t < held) return ads(t);
    if (release <= 0.0f) return 0.0f;
    const float level = ads(held);
    return std::max(0.0f, level * (1.0f - (t - held) / release));
}

float noteHz(float midiNote) {
    // Twelve semitones double the frequency: note 81 gives 880 Hz, note 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

void Synth::addSample(std::size_t index, float value) {
    if (loop_) {
        if (samples_.empty()) return;
        samples_[index % samples_.size()] += value;
        return;
    }
    if (index >= samples_.size()) samples_.resize(index + 1, 0.0f);
    samples_[index] += value;
}

void Synth::add(const Tone& tone, float at) {
    const float rate = static_cast<float>(sampleRate_);
    const auto start = static_cast<std::size_t>(std::max(0.0f, at) * rate);
    const auto count = static_cast<std::size_t>(tone.length() * rate);
    // This comes before the render check because a synth that only measures needs the length too.
    if (!loop_) samples_.resize(std::max(samples_.size(), start + count), 0.0f);
    if (!render_) return;
    const float endHz = tone.endHz > 0.0f ? tone.endHz : tone.startHz;
    // The floor keeps the sweep's exponent finite for a tone of zero length.
    const float total = std::max(tone.length(), 1e-4f);
    double phase = 0.0;
    float lowPassed = 0.0f;
    std::uint32_t noise = tone.seed * 2654435761u + 1u;
    // The exponential sweep, one sample's factor at a time.
    const double sweepStep = std::pow(static_cast<double>(endHz) / tone.startHz, 1.0 / (total * rate));
    // Kept as a double because rounding would build up over thousands of multiplications. A sweep
    // from 440 to 880 Hz passes about 622 Hz at its middle, the same ratio from either end.
    double sweptHz = tone.startHz;
    // In loop mode the sound wraps round the buffer's end; the index follows
    // it without a division per sample.
    const std::size_t wrap = samples_.size();
    // An empty loop has no place for sound, and the modulo below would divide by zero.
    if (loop_ && wrap == 0) return;
    std::size_t index = loop_ ? start % wrap : start;
    for (std::size_t i = 0; i < count; ++i, sweptHz *= sweepStep) {
        const float t = static_cast<float>(i) / rate;
        float hz = static_cast<float>(sweptHz);
        // The wobble bends just this sample's hz, not sweptHz, so it does not build up in the
        // sweep.
        if (tone.vibratoHz > 0.0f)
            hz *= std::exp2(tone.vibratoSemitones * std::sin(kTwoPi * tone.vibratoHz * t) / 12.0f);
        float value = 0.0f;
        if (tone.wave == Wave::Noise) {
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits divided by 2^23 give 0 to just under 2, shifted here to -1 to just
            // under 1.
            const float white = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
            // One-pole low-pass with its cutoff at hz.
            const float k = 1.0f - std::exp(-kTwoPi * std::min(hz, rate * 0.45f) / rate);
            lowPassed += k * (white - lowPassed);
            value = lowPassed;
        } else {
            value = waveAt(tone.wave, static_cast<float>(phase), tone.duty);
            // Phase is accumulated rather than computed from hz * t, so a changing pitch bends the
            // wave without jumps. Dropping the whole cycles keeps it in the range waveAt expects.
            phase += hz / rate;
            phase -= std::floor(phase);
        }
        samples_[index] += value * tone.volume * tone.envelope.gain(t, tone.held);
        if (++index == wrap && loop_) index = 0;
    }
}

// Samples are added one for one without resampling, so both synths need the same sample rate to
// keep the other's pitch and timing.
void Synth::mix(const Synth& other, float at, float gain) {
    const auto start = static_cast<std::size_t>(std::max(0.0f, at) * static_cast<float>(sampleRate_));
    if (!loop_) samples_.resize(std::max(samples_.size(), start + other.samples_.size()), 0.0f);
    for (std::size_t i = 0; i < other.samples_.size(); ++i) addSample(start + i, other.samples_[i] * gain);
}

void Synth::setLoopLength(float seconds) {
    const auto n = static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate_));
    std::vector<float> wrapped(n, 0.0f);
    // Sound already present is folded rather than cut: shortening 1.5 s to 1 s adds the last half
    // second onto the first. A length of zero leaves the buffer empty.
    for (std::size_t i = 0; i < samples_.size() && n > 0; ++i) wrapped[i % n] += samples_[i];
    samples_ = std::move(wrapped);
    loop_ = true;
}

void Synth::extendTo(float seconds) {
    const auto n = static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate_));
    if (!loop_ && n > samples_.size()) samples_.resize(n, 0.0f);
}

float Synth::peak() const {
    float p = 0.0f;
    for (float s : samples_) p = std::max(p, std::abs(s));
    return p;
}

ClipPtr Synth::clip(std::string name, float ceiling) const {
    if (!render_) return clipAtPeak(std::move(name), ceiling);
    const float p = peak();
    // Only turns down: a peak of 1.8 with a ceiling of 0.9 gives a gain of 0.5, while a peak of
    // 0.6 stays as it is.
    return toClip(std::move(name), sampleRate_, samples_, p > ceiling && p > 0.0f ? ceiling / p : 1.0f);
}

ClipPtr Synth::clipAtPeak(std::string name, float level) const {
    if (!render_) {
        auto silent = std::make_shared<AudioClip>();
        silent->name = std::move(name);
        silent->sampleRate = sampleRate_;
        // With no samples to count, AudioClip::duration() falls back on this length.
        silent->length = length();
        return silent;
    }
    const float p = peak();
    // A silent buffer keeps a gain of 1, which avoids dividing by a zero peak.
    return toClip(std::move(name), sampleRate_, samples_, p > 0.0f ? level / p : 1.0f);
}

int Sequence::steps() const {
    std::size_t n = 0;
    for (const auto& t : tracks) n = std::max(n, t.notes.size());
    return static_cast<int>(n);
}

Synth renderSequence(const Sequence& sequence, int sampleRate, bool render) {
    Synth synth(sampleRate, render);
    synth.setLoopLength(sequence.length());
    const float step = sequence.stepSeconds();
    for (const Track& track : sequence.tracks) {
        const int n = static_cast<int>(track.notes.size());
        for (int i = 0; i < n; ++i) {
            const int note = track.notes[static_cast<std::size_t>(i)];
            // Rests and holds are both negative. Holds are counted by the note before them, so one
            // that follows a rest is silent.
            if (note < 0) continue;
            // For the notes 60, kHold, kHold, 62 the first counts 3 steps; at 0.125 s a step and a
            // gate of 0.8 it is held for 0.3 s.
            int steps = 1;
            while (i + steps < n && track.notes[static_cast<std::size_t>(i + steps)] == Track::kHold) ++steps;
            Tone tone = track.instrument;
            // The instrument's sweep is kept as a ratio and moved to the note: one from 440 to 220
            // Hz ends an octave below whatever note is played.
            const float ratio = tone.endHz > 0.0f ? tone.endHz / tone.startHz : 1.0f;
            tone.startHz = noteHz(static_cast<float>(note));
            tone.endHz = tone.endHz > 0.0f ? tone.startHz * ratio : 0.0f;
            tone.held = step * static_cast<float>(steps) * track.gate;
            tone.volume *= track.volume;
            // Seeding by step varies the noise from note to note, yet each render of a sequence
            // repeats it exactly.
            tone.seed = static_cast<std::uint32_t>(i + 1);
            synth.add(tone, step * static_cast<float>(i));
        }
    }
    return synth;
}

ClipPtr renderLoop(const Sequence& sequence, std::string name, int sampleRate) {
    return renderSequence(sequence, sampleRate).clip(std::move(name));
}

}  // namespace dj
