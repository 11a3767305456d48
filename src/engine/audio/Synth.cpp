/*
 * Adds tones into a float buffer, frame by frame, and converts the sum to 16-bit clips. Outside
 * loop mode add and mix grow the buffer to fit; once setLoopLength has run, the length is fixed
 * and later sound wraps round. Levels are settled only at the end, by clip or clipAtPeak, so the
 * float sum may pass 1 on the way. renderSequence builds on this by setting the loop length first
 * and then adding one tone per note. A synth that doesn't render still sizes its buffer, so its
 * length can be read.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace dj {

namespace {
constexpr float kTwoPi = 6.28318530717959f;

// Takes the phase in cycles, 0 to 1, not radians. Noise gives 0 here because add generates it
// itself, needing state from one sample to the next.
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

// Clamps before rounding, so the cast to 16 bits can't overflow even when the gain leaves samples
// above full scale.
ClipPtr toClip(std::string name, int sampleRate, int channels, const std::vector<float>& samples,
               float gain) {
    auto out = std::make_shared<AudioClip>();
    out->name = std::move(name);
    out->sampleRate = sampleRate;
    out->channels = channels;
    const float scale = gain * 32767.0f;
    out->samples.reserve(samples.size());
    for (float s : samples)
        out->samples.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(s * scale, -32767.0f, 32767.0f))));
    out->length = out->duration();
    return out;
}
}  // namespace

// The release starts from whatever level the attack or decay had reached, so a note let go early
// doesn't jump. With attack 0.1, held 0.05 and release 0.1, the level at release is 0.5, and at t
// = 0.1 the gain is 0.25.
float Envelope::gain(float t, float held) const {
    if (t < 0.0f) return 0.0f;
    const auto ads = [&](float at) {
        if (at < attack) return attack > 0.0f ? at / attack : 1.0f;
        // With decay 0 this branch is never reached, so the division is sound.
        if (at < attack + decay) return 1.0f - (1.0f - sustain) * (at - attack) / decay;
        return sustain;
    };
    if (t < held) return ads(t);
    if (release <= 0.0f) return 0.0f;
    const float level = ads(held);
    return std::max(0.0f, level * (1.0f - (t - held) / release));
}

float noteHz(float midiNote) {
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

void Synth::resizeFrames(std::size_t frames) {
    samples_.resize(frames * static_cast<std::size_t>(channels_), 0.0f);
}

void Synth::addFrame(std::size_t frame, float left, float right) {
    if (loop_) {
        if (samples_.empty()) return;
        frame %= frames();
    } else if (frame >= frames()) {
        resizeFrames(frame + 1);
    }
    if (channels_ == 1) {
        samples_[frame] += left;
        return;
    }
    samples_[2 * frame] += left;
    samples_[2 * frame + 1] += right;
}

void Synth::add(const Tone& tone, float at) {
    const float rate = static_cast<float>(sampleRate_);
    const auto start = static_cast<std::size_t>(std::max(0.0f, at) * rate);
    const auto count = static_cast<std::size_t>(tone.length() * rate);
    // Comes before the render check so that a measuring synth gets its length too.
    if (!loop_) resizeFrames(std::max(frames(), start + count));
    if (!render_) return;
    // The channels' shares: the near one whole, the far one less.
    const float pan = std::clamp(tone.pan, -1.0f, 1.0f);
    // The mono channel ignores pan. In stereo, pan 0.5 gives left 0.5 and right 1.
    const float toLeft = channels_ == 1 ? 1.0f : std::min(1.0f, 1.0f - pan);
    const float toRight = std::min(1.0f, 1.0f + pan);
    const auto width = static_cast<std::size_t>(channels_);
    const float endHz = tone.endHz > 0.0f ? tone.endHz : tone.startHz;
    const float total = std::max(tone.length(), 1e-4f);
    double phase = 0.0;
    float lowPassed = 0.0f;
    std::uint32_t noise = tone.seed * 2654435761u + 1u;
    // The exponential sweep, one sample's factor at a time.
    const double sweepStep = std::pow(static_cast<double>(endHz) / tone.startHz, 1.0 / (total * rate));
    // Multiplying by a constant factor makes equal times cover equal intervals: a sweep from 440
    // to 880 Hz passes about 622 Hz halfway. startHz must be above 0, as the factor divides by it.
    double sweptHz = tone.startHz;
    // In loop mode the sound wraps round the buffer's end; the frame follows
    // it without a division per sample.
    const std::size_t wrap = frames();
    if (loop_ && wrap == 0) return;
    std::size_t frame = loop_ ? start % wrap : start;
    for (std::size_t i = 0; i < count; ++i, sweptHz *= sweepStep) {
        const float t = static_cast<float>(i) / rate;
        float hz = static_cast<float>(sweptHz);
        // Bends a copy of the swept pitch, so the wobble doesn't build up in sweptHz.
        if (tone.vibratoHz > 0.0f)
            hz *= std::exp2(tone.vibratoSemitones * std::sin(kTwoPi * tone.vibratoHz * t) / 12.0f);
        float value = 0.0f;
        if (tone.wave == Wave::Noise) {
            noise = noise * 1664525u + 1013904223u;
            const float white = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
            // One-pole low-pass with its cutoff at hz.
            const float k = 1.0f - std::exp(-kTwoPi * std::min(hz, rate * 0.45f) / rate);
            lowPassed += k * (white - lowPassed);
            value = lowPassed;
        } else {
            value = waveAt(tone.wave, static_cast<float>(phase), tone.duty);
            // Adding up the phase step by step, rather than computing it from t, keeps the wave
            // continuous while the pitch moves.
            phase += hz / rate;
            phase -= std::floor(phase);
        }
        const float sample = value * tone.volume * tone.envelope.gain(t, tone.held);
        samples_[frame * width] += sample * toLeft;
        if (width == 2) samples_[frame * width + 1] += sample * toRight;
        // A tone longer than the loop may wrap several times, piling onto itself.
        if (++frame == wrap && loop_) frame = 0;
    }
}

// Frames are added one for one without resampling, so both synths need the same sample rate to
// keep pitch and timing.
void Synth::mix(const Synth& other, float at, float gain) {
    const auto start = static_cast<std::size_t>(std::max(0.0f, at) * static_cast<float>(sampleRate_));
    if (!loop_) resizeFrames(std::max(frames(), start + other.frames()));
    const auto from = static_cast<std::size_t>(other.channels_);
    for (std::size_t i = 0; i < other.frames(); ++i) {
        const float left = other.samples_[i * from] * gain;
        // For a mono source this index is the left one again, so both sides get the same sample.
        const float right = other.samples_[i * from + from - 1] * gain;
        addFrame(start + i, channels_ == 1 ? 0.5f * (left + right) : left, right);
    }
}

// Folds existing sound into the new length by adding it: 1.5 s set to a 1 s loop puts the last
// half second on top of the first. Length 0 empties the buffer, and add and addFrame then do
// nothing.
void Synth::setLoopLength(float seconds) {
    const auto n = static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate_));
    const auto width = static_cast<std::size_t>(channels_);
    std::vector<float> wrapped(n * width, 0.0f);
    for (std::size_t i = 0; i < frames() && n > 0; ++i)
        for (std::size_t c = 0; c < width; ++c) wrapped[(i % n) * width + c] += samples_[i * width + c];
    samples_ = std::move(wrapped);
    loop_ = true;
}

void Synth::extendTo(float seconds) {
    const auto n = static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate_));
    if (!loop_ && n > frames()) resizeFrames(n);
}

float Synth::peak() const {
    float p = 0.0f;
    for (float s : samples_) p = std::max(p, std::abs(s));
    return p;
}

float Synth::rms() const {
    if (samples_.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

// The threshold is relative to the current peak: with peak 0.8 and threshold 0.5 the level is 0.4,
// so a frame at 0.8 gets gain 0.5. At 44100 Hz the default attack spans about 176 frames, so that
// drop begins about 88 frames ahead. Silence returns early.
void Synth::limitPeaks(float threshold, float attack, float release) {
    const std::size_t n = frames();
    const float level = threshold * peak();
    if (n == 0 || level <= 0.0f) return;
    const auto width = static_cast<std::size_t>(channels_);
    const float rate = static_cast<float>(sampleRate_);
    const float attackStep = 1.0f / std::max(1.0f, attack * rate);
    const float releaseStep = 1.0f / std::max(1.0f, release * rate);
    // The gain each frame allows...
    std::vector<float> gain(n);
    for (std::size_t i = 0; i < n; ++i) {
        float p = 0.0f;
        for (std::size_t c = 0; c < width; ++c) p = std::max(p, std::abs(samples_[i * width + c]));
        gain[i] = p > level ? level / p : 1.0f;
    }
    // ... lowered ahead of loud frames, so that it glides down in time, then
    // held back from rising faster than the release after them. A loop goes
    // round twice, so that each pass reaches across its seam.
    const int rounds = loop_ ? 2 : 1;
    for (int r = 0; r < rounds; ++r)
        for (std::size_t i = n; i-- > 0;) {
            // The last frame's neighbour is the first one, but it counts only in a loop.
            const std::size_t next = i + 1 < n ? i + 1 : 0;
            if (i + 1 < n || loop_) gain[i] = std::min(gain[i], gain[next] + attackStep);
        }
    float g = 1.0f;
    // g carries over between rounds, so the second pass starts from the gain at the loop's end.
    for (int r = 0; r < rounds; ++r)
        for (std::size_t i = 0; i < n; ++i) g = gain[i] = std::min(gain[i], g + releaseStep);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < width; ++c) samples_[i * width + c] *= gain[i];
}

ClipPtr Synth::clip(std::string name, float ceiling) const {
    if (!render_) return clipAtPeak(std::move(name), ceiling);
    const float p = peak();
    return toClip(std::move(name), sampleRate_, channels_, samples_,
                  p > ceiling && p > 0.0f ? ceiling / p : 1.0f);
}

// Without rendering, the clip carries its length and no samples, which AudioClip::duration falls
// back on. An all-zero buffer keeps gain 1, avoiding a division by zero.
ClipPtr Synth::clipAtPeak(std::string name, float level) const {
    if (!render_) {
        auto silent = std::make_shared<AudioClip>();
        silent->name = std::move(name);
        silent->sampleRate = sampleRate_;
        silent->channels = channels_;
        silent->length = length();
        return silent;
    }
    const float p = peak();
    return toClip(std::move(name), sampleRate_, channels_, samples_, p > 0.0f ? level / p : 1.0f);
}

int Sequence::steps() const {
    std::size_t n = 0;
    for (const auto& t : tracks) n = std::max(n, t.notes.size());
    return static_cast<int>(n);
}

Synth renderSequence(const Sequence& sequence, int sampleRate, bool render, int channels) {
    Synth synth(sampleRate, render, channels);
    synth.setLoopLength(sequence.length());
    const float step = sequence.stepSeconds();
    for (const Track& track : sequence.tracks) {
        const int n = static_cast<int>(track.notes.size());
        for (int i = 0; i < n; ++i) {
            const int note = track.notes[static_cast<std::size_t>(i)];
            // Skips rests and holds alike, both being negative; holds are counted from the note
            // before them, so one after a rest stays silent.
            if (note < 0) continue;
            int steps = 1;
            while (i + steps < n && track.notes[static_cast<std::size_t>(i + steps)] == Track::kHold) ++steps;
            Tone tone = track.instrument;
            // Keeps the instrument's sweep as an interval: one from 440 to 220 Hz played at note
            // 57 runs from 220 to 110 Hz.
            const float ratio = tone.endHz > 0.0f ? tone.endHz / tone.startHz : 1.0f;
            tone.startHz = noteHz(static_cast<float>(note));
            tone.endHz = tone.endHz > 0.0f ? tone.startHz * ratio : 0.0f;
            // At 120 bpm and 4 steps per beat a step lasts 0.125 s, so a note with one hold and
            // gate 0.8 is held for 0.2 s.
            tone.held = step * static_cast<float>(steps) * track.gate;
            tone.volume *= track.volume;
            tone.pan = track.pan;
            // Noise differs from step to step, yet each rendering repeats exactly.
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
