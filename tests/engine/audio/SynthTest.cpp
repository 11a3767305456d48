#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace dj {
namespace {

// Upward zero crossings per second over samples [from, to).
float pitchOf(const std::vector<float>& s, int rate, std::size_t from, std::size_t to) {
    int crossings = 0;
    // Starts at from + 1 because each sample is compared with the one before it. One crossing more
    // or less shifts the result by rate / (to - from), so short windows need wide tolerances: 1600
    // samples at 8000 Hz resolve only 5 Hz.
    for (std::size_t i = from + 1; i < to; ++i) crossings += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return static_cast<float>(crossings) * static_cast<float>(rate) / static_cast<float>(to - from);
}

// Mean step between neighbouring samples: larger for brighter sound.
float roughness(const std::vector<float>& s) {
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
    return static_cast<float>(sum / static_cast<double>(s.size()));
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    const Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
    struct Case {
        float t, gain;
    };
    // The note is held for 1 s. At 0.2 s it is halfway through the decay from 1 to 0.5, hence
    // 0.75; at 1.2 s it is halfway through the 0.4 s release from 0.5, hence 0.25. Times before
    // the start and long after the end must give zero.
    const Case cases[] = {{-0.1f, 0.0f}, {0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.2f, 0.75f},
                          {0.3f, 0.5f},  {0.9f, 0.5f}, {1.2f, 0.25f}, {1.4f, 0.0f}, {5.0f, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(e.gain(c.t, 1.0f), c.gain, 1e-5f) << "t=" << c.t;
    // Released during the attack, it fades from where it got to.
    EXPECT_NEAR(e.gain(0.25f, 0.05f), 0.5f * 0.5f, 1e-5f);
}

TEST(Synth, TonesHaveTheirPitchAndSweep) {
    EXPECT_FLOAT_EQ(noteHz(69.0f), 440.0f);
    // Twelve semitones up is one octave, so the frequency doubles.
    EXPECT_NEAR(noteHz(81.0f), 880.0f, 1e-3f);
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
        Synth synth(8000);
        Tone tone;
        tone.wave = wave;
        tone.startHz = 200.0f;
        tone.held = 1.0f;
        synth.add(tone);
        EXPECT_NEAR(pitchOf(synth.samples(), 8000, 800, 8000), 200.0f, 4.0f) << static_cast<int>(wave);
    }
    Synth sweep(8000);
    Tone up;
    up.startHz = 100.0f;
    up.endHz = 400.0f;
    up.held = 1.0f;
    // Without a release the tone ends after its held second, so the two windows below are the
    // first and last fifth of the sweep.
    up.envelope.release = 0.0f;
    sweep.add(up);
    EXPECT_LT(pitchOf(sweep.samples(), 8000, 0, 1600), 140.0f);
    EXPECT_GT(pitchOf(sweep.samples(), 8000, 6400, 8000), 300.0f);
}

TEST(Synth, NoiseIsRepeatableAndItsCutoffDarkensIt) {
    // A fresh Synth for each call means that equal output can come only from the equal seed, not
    // from state left by an earlier tone. For noise, startHz acts as the cutoff.
    const auto noise = [](float hz, std::uint32_t seed) {
        Synth s(8000);
        Tone t;
        t.wave = Wave::Noise;
        t.startHz = hz;
        t.seed = seed;
        s.add(t);
        return s.samples();
    };
    EXPECT_EQ(noise(2000.0f, 3), noise(2000.0f, 3));
    EXPECT_NE(noise(2000.0f, 3), noise(2000.0f, 4));
    EXPECT_LT(roughness(noise(200.0f, 3)), 0.5f * roughness(noise(3000.0f, 3)));
}

TEST(Synth, MixingPlacesSoundsInTimeAndTheClipNeverClips) {
    Synth a(1000);
    Tone loud;
    loud.wave = Wave::Square;  // its peaks are exact
    loud.volume = 1.0f;
    loud.held = 0.1f;
    // No attack, decay or release and a full hold: the gain is 1 for the whole 0.1 s, so lengths
    // and peaks can be predicted.
    loud.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    a.add(loud, 0.5f);
    a.add(loud, 0.5f);  // two on top of each other reach 2.0
    EXPECT_NEAR(a.length(), 0.6f, 1e-3f);
    for (std::size_t i = 0; i < 500; ++i) ASSERT_EQ(a.samples()[i], 0.0f);
    EXPECT_NEAR(a.peak(), 2.0f, 0.01f);
    // The mix itself may exceed 1; converting it to a clip brings the peak of 2.0 down to 0.9,
    // about 29490 in 16 bits.
    const ClipPtr clip = a.clip("loud", 0.9f);
    int peak = 0;
    for (std::int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(peak, 0.9 * 32767, 40);
    EXPECT_EQ(clip->name, "loud");
    EXPECT_EQ(clip->sampleRate, 1000);
    EXPECT_NEAR(clip->duration(), 0.6f, 1e-3f);

    // A quiet sound stays quiet.
    Synth b(1000);
    Tone quiet = loud;
    quiet.volume = 0.25f;
    b.add(quiet);
    // Mixed in at zero volume, the other sound adds length but no loudness: 0.2 + 0.6 gives 0.8 s,
    // while the peak stays at 0.25.
    b.mix(a, 0.2f, 0.0f);
    EXPECT_NEAR(b.length(), 0.8f, 1e-3f);
    int quietPeak = 0;
    const ClipPtr quietClip = b.clip("quiet");
    for (std::int16_t s : quietClip->samples) quietPeak = std::max(quietPeak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(quietPeak, 0.25 * 32767, 40);

    // At a level, loud and quiet sounds alike peak where they are told to.
    for (const Synth* synth : {&a, &b}) {
        // Unlike clip(), this also raises quiet mixes: one goes from 2.0 down to 0.4, the other
        // from 0.25 up to 0.4.
        const ClipPtr levelled = synth->clipAtPeak("levelled", 0.4f);
        int levelledPeak = 0;
        for (std::int16_t s : levelled->samples)
            levelledPeak = std::max(levelledPeak, std::abs(static_cast<int>(s)));
        EXPECT_NEAR(levelledPeak, 0.4 * 32767, 40);
        EXPECT_EQ(levelled->samples.size(), synth->samples().size());
    }
    EXPECT_TRUE(Synth(1000).clipAtPeak("silence", 0.5f)->samples.empty());
}

TEST(Synth, ASequenceLoopsSeamlesslyWithItsTailsCarriedToTheStart) {
    Sequence song;
    song.bpm = 120.0f;
    song.stepsPerBeat = 2;  // 0.25 s per step
    Track bass;
    bass.instrument.envelope = {0.0f, 0.0f, 1.0f, 0.3f};
    bass.gate = 1.0f;
    // Note 45 starts at 0.25 s, is held until 0.75 s and fades by 1.05 s. Note 57 fills the last
    // step, from 1.75 s to 2 s, and its 0.3 s release wraps round to the start of the loop.
    bass.notes = {Track::kRest, 45, Track::kHold, Track::kRest, Track::kRest, Track::kRest, Track::kRest, 57};
    song.tracks = {bass};
    EXPECT_EQ(song.steps(), 8);
    const ClipPtr loop = renderLoop(song, "theme", 8000);
    ASSERT_EQ(loop->samples.size(), 16000u);  // exactly 8 steps of 0.25 s
    const auto loudness = [&](float from, float to) {
        int peak = 0;
        for (auto i = static_cast<std::size_t>(from * 8000); i < static_cast<std::size_t>(to * 8000); ++i)
            peak = std::max(peak, std::abs(static_cast<int>(loop->samples[i])));
        return peak;
    };
    // The last note's release rings on into the first step, which is a rest.
    EXPECT_GT(loudness(0.0f, 0.1f), 1000);
    EXPECT_GT(loudness(0.4f, 0.5f), 1000);  // the held note sounds over two steps
    EXPECT_GT(loudness(0.6f, 0.7f), 1000);
    EXPECT_LT(loudness(1.2f, 1.7f), 50);  // after its release: silence
    // Samples 2400 to 5600 are 0.3 s to 0.7 s, after the wrapped tail has ended and while note 45
    // is still held. It lies two octaves below 440 Hz, hence 110 Hz.
    EXPECT_NEAR(pitchOf(std::vector<float>(loop->samples.begin() + 2400, loop->samples.begin() + 5600), 8000,
                        0, 3200),
                110.0f, 6.0f);
}

// Left and right of a stereo synth's frames, each channel's loudest sample.
std::pair<float, float> channelPeaks(const std::vector<float>& s) {
    float left = 0.0f, right = 0.0f;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        left = std::max(left, std::abs(s[i]));
        right = std::max(right, std::abs(s[i + 1]));
    }
    return {left, right};
}

TEST(Synth, InStereoEachToneSoundsWhereItsPanPutsIt) {
    Tone square;
    square.wave = Wave::Square;  // its peaks are exact
    square.volume = 0.8f;
    square.held = 0.1f;
    square.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    struct Case {
        float pan, left, right;
    };
    for (const Case& c : {Case{-1.0f, 0.8f, 0.0f}, Case{-0.5f, 0.8f, 0.4f}, Case{0.0f, 0.8f, 0.8f},
                          Case{0.5f, 0.4f, 0.8f}, Case{1.0f, 0.0f, 0.8f}, Case{3.0f, 0.0f, 0.8f}}) {
        Synth stereo(1000, true, 2);
        square.pan = c.pan;
        stereo.add(square, 0.2f);
        ASSERT_EQ(stereo.samples().size(), 2u * 300u) << "frames of two samples";
        EXPECT_NEAR(stereo.length(), 0.3f, 1e-3f);
        const auto [left, right] = channelPeaks(stereo.samples());
        EXPECT_NEAR(left, c.left, 1e-4f) << "pan " << c.pan;
        EXPECT_NEAR(right, c.right, 1e-4f) << "pan " << c.pan;
        const ClipPtr clip = stereo.clip("panned");
        EXPECT_EQ(clip->channels, 2);
        EXPECT_EQ(clip->frames(), 300u);
        EXPECT_NEAR(clip->duration(), 0.3f, 1e-3f);
    }
    // A mono synth has no sides: the pan changes nothing.
    Synth mono(1000);
    mono.add(square);
    EXPECT_NEAR(mono.peak(), 0.8f, 1e-4f);
    EXPECT_EQ(mono.clip("mono")->channels, 1);

    // Mixed into stereo, a mono sound is in both channels; a stereo sound
    // mixed into mono is the mean of its two.
    Synth both(1000, true, 2);
    both.mix(mono, 0.1f);
    EXPECT_EQ(both.frames(), 200u);
    EXPECT_EQ(channelPeaks(both.samples()), std::make_pair(0.8f, 0.8f));
    Synth right(1000, true, 2);
    square.pan = 1.0f;
    right.add(square);
    Synth down(1000);
    down.mix(right);
    EXPECT_NEAR(down.peak(), 0.4f, 1e-4f);

    // A stereo loop wraps frame by frame: a tail on the left carries over
    // into the start of the left channel only.
    Sequence song;
    song.bpm = 120.0f;
    song.stepsPerBeat = 2;
    Track left;
    left.instrument.envelope = {0.0f, 0.0f, 1.0f, 0.3f};
    left.gate = 1.0f;
    left.pan = -1.0f;
    left.notes = {Track::kRest, Track::kRest, Track::kRest, 57};
    song.tracks = {left};
    const Synth loop = renderSequence(song, 8000, true, 2);
    ASSERT_EQ(loop.frames(), 8000u);
    const std::vector<float> start(loop.samples().begin(), loop.samples().begin() + 2 * 800);
    const auto [startLeft, startRight] = channelPeaks(start);
    EXPECT_GT(startLeft, 0.1f);
    EXPECT_EQ(startRight, 0.0f);
}

TEST(Synth, LimitingPeaksLevelsTheLoudestMomentsSmoothlyAndKeepsLoopsSeamless) {
    Tone hum;
    hum.volume = 0.2f;
    hum.held = 2.0f;
    hum.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    Tone burst = hum;
    burst.wave = Wave::Square;
    burst.volume = 0.8f;
    burst.held = 0.05f;
    for (const bool loop : {false, true}) {
        Synth s(8000, true, 2);
        if (loop) s.setLoopLength(2.0f);
        s.add(hum);
        // The loud moment sits at the loop's very start: the end before the
        // seam has to make room for it.
        s.add(burst, loop ? 0.0f : 1.0f);
        const std::vector<float> before = s.samples();
        s.limitPeaks(0.5f, 0.004f, 0.1f);
        const std::vector<float>& after = s.samples();
        EXPECT_LE(s.peak(), 0.5f * 1.0f + 1e-4f) << "loop " << loop;
        EXPECT_GT(s.peak(), 0.45f);
        // Far from the loud moment nothing changes.
        const std::size_t quiet = loop ? 2 * 8000 : 2 * 4000;
        for (std::size_t i = quiet; i < quiet + 400; ++i) ASSERT_EQ(after[i], before[i]);
        // The gain glides: from one frame to the next it moves by no more
        // than the attack allows (1 / 32 of full gain over 4 ms at 8 kHz).
        // (The gain is read where the sound is far enough from zero.)
        float steepest = 0.0f, lastGain = 1.0f;
        std::size_t lastFrame = 0;
        for (std::size_t frame = 0; frame < after.size() / 2; ++frame) {
            if (std::abs(before[2 * frame]) < 0.05f) continue;
            const float gain = after[2 * frame] / before[2 * frame];
            if (frame > 0)
                steepest =
                    std::max(steepest, std::abs(gain - lastGain) / static_cast<float>(frame - lastFrame));
            lastGain = gain;
            lastFrame = frame;
        }
        EXPECT_LT(steepest, 1.0f / 32.0f + 1e-3f) << "loop " << loop;
        if (loop) {
            // Just before the seam the gain is already on its way down.
            const std::size_t last = after.size() - 2;
            EXPECT_LT(std::abs(after[last]), std::abs(before[last]));
        }
    }
}

// For a world that plays nothing: the same lengths, and nothing rendered.
TEST(Synth, OneThatOnlyMeasuresGivesLengthsWithoutSamples) {
    Tone tone;
    tone.held = 0.2f;
    Synth heard, measured(44100, false);
    for (Synth* s : {&heard, &measured}) {
        s->add(tone);
        s->add(tone, 0.35f);
    }
    // The measuring Synth's clip has no samples, so its duration can't be worked out from their
    // count and has to be carried separately.
    const ClipPtr a = heard.clipAtPeak("a", 0.5f), b = measured.clipAtPeak("b", 0.5f);
    EXPECT_FALSE(a->samples.empty());
    EXPECT_TRUE(b->samples.empty());
    EXPECT_FLOAT_EQ(b->duration(), a->duration());
    EXPECT_FLOAT_EQ(measured.clip("c")->duration(), a->duration());
}

}  // namespace
}  // namespace dj
