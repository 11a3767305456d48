#include "game/art/GameSounds.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/audio/Synth.h"

namespace dj {

namespace {
// The loudest sample of each clip, as a part of full scale. A landing sounds its
// splash, a combo chime and a bonus star together, and a jump can start at any
// moment of that; a defeat sounds its fall over a jump; and the theme plays
// under all of it. At these levels every such overlap stays under the ceiling
// of the limiter on the mix at full volume, so that the limiter never acts in
// play. The chime comes in just after the splat and the star's run just
// after the chime, so that their loudest moments fall apart and each can be
// louder.
constexpr float kJumpLevel = 0.27f;
constexpr float kSplashLevel = 0.27f;
constexpr float kComboLevel = 0.22f;
constexpr float kStarLevel = 0.20f;
constexpr float kFallLevel = 0.30f;
constexpr float kRewardLevel = 0.36f;
constexpr float kTickLevel = 0.3f;
// The music fills the mix between the effects; while any effect sounds the
// mixer dips it (Ducker::kDepthDb, 7 dB, to about 0.17), so that beside them
// its peak sits well under theirs, and its loudness too.
constexpr float kThemeLevel = 0.38f;
// Its loudest moments come down to this part of its peak before it is
// brought to its level; the echo's volume is this part of the tune's.
constexpr float kThemeEvenness = 0.3f;
constexpr float kThemeEcho = 0.45f;
constexpr float kThemeBpm = 104.0f;  // which the offer's clock keeps too
// The continue offer's clock plays over the theme (at the offer's own,
// lower volume for it), the game frozen, with nothing else but a click; the
// loading screen's jingle plays alone.
constexpr float kOfferClockLevel = 0.24f;
constexpr float kLoadingLevel = 0.34f;
constexpr float kComboDelay = 0.05f;  // seconds after the landing
constexpr float kStarDelay = 0.10f;
// The carousels' sounds play while the game waits, the music paused: a buy
// sounds its fanfare and a scroll tick together, a play click two clicks
// (the carousel's and the defeat screen's) with a tick still ringing.
constexpr float kScrollLevel = 0.2f;
constexpr float kClickLevel = 0.26f;
constexpr float kUnlockLevel = 0.36f;

constexpr int R = Track::kRest;
constexpr int H = Track::kHold;

// The world's sounds. They meet the landing's only in part: a typed platform
// is no drifting one and sounds no splash, and a flight passes every platform
// on its way. A spring or a break, a star collected on the way and a jetpack
// fired at that moment still add up under full scale with room to spare.
// Ten fireworks go off within 2.5 s of the landing that passes the best
// score, each whistling up before it bangs, so the bangs come after the
// landing's loudest moment and seldom on top of one another.
constexpr float kStarPickedLevel = 0.26f;
constexpr float kJetpackLevel = 0.22f;
constexpr float kBreakLevel = 0.30f;
constexpr float kSpringLevel = 0.30f;
constexpr float kFireworkLevel = 0.15f;
constexpr float kFireworkWhistle = 0.32f;  // seconds from the launch to the bang

// A tone that sweeps from `fromHz` to `toHz`, with a quick attack and the given tail.
Tone tone(Wave wave, float fromHz, float toHz, float held, float volume, float decay, float sustain,
          float release) {
    Tone t;
    t.wave = wave;
    t.startHz = fromHz;
    t.endHz = toHz;
    t.held = held;
    t.volume = volume;
    t.envelope.attack = 0.004f;
    t.envelope.decay = decay;
    t.envelope.sustain = sustain;
    t.envelope.release = release;
    return t;
}

// A springy "bloop": a sine that swoops up an octave and a half, with a soft
// square an octave above for some bite.
ClipPtr jumpSound(bool render) {
    Synth s(44100, render);
    s.add(tone(Wave::Sine, 330.0f, 880.0f, 0.10f, 0.6f, 0.05f, 0.6f, 0.07f));
    Tone bite = tone(Wave::Square, 660.0f, 1500.0f, 0.06f, 0.12f, 0.04f, 0.4f, 0.05f);
    bite.duty = 0.25f;
    s.add(bite);
    return s.clipAtPeak("jump", kJumpLevel);
}

// A soft jelly splat: a burst of noise that darkens quickly, over a plip
// that drops in pitch. Each variant has its own pitch and colour.
ClipPtr splashSound(const std::string& name, float noiseHz, float plipHz, Wave plipWave, std::uint32_t seed,
                    bool render) {
    Synth s(44100, render);
    Tone splat = tone(Wave::Noise, noiseHz, 350.0f, 0.09f, 0.55f, 0.05f, 0.35f, 0.14f);
    splat.seed = seed;
    s.add(splat);
    s.add(tone(plipWave, plipHz, plipHz * 0.55f, 0.07f, 0.45f, 0.04f, 0.5f, 0.12f), 0.01f);
    s.add(tone(Wave::Sine, plipHz * 1.5f, plipHz, 0.04f, 0.18f, 0.03f, 0.3f, 0.08f), 0.06f);
    return s.clipAtPeak(name, kSplashLevel);
}

// A bright chime that rises: a bell on `root` gliding up a whole tone, then
// its fifth and its octave ringing in just after, each gliding up too.
ClipPtr comboChime(const std::string& name, float root, bool render) {
    Synth s(44100, render);
    const float at = kComboDelay;
    s.add(tone(Wave::Sine, noteHz(root), noteHz(root + 2.0f), 0.10f, 0.5f, 0.08f, 0.45f, 0.30f), at);
    s.add(tone(Wave::Triangle, noteHz(root + 7.0f), noteHz(root + 9.0f), 0.09f, 0.3f, 0.06f, 0.4f, 0.28f),
          at + 0.06f);
    Tone sparkle =
        tone(Wave::Sine, noteHz(root + 12.0f), noteHz(root + 14.0f), 0.08f, 0.22f, 0.05f, 0.3f, 0.35f);
    sparkle.vibratoHz = 9.0f;
    sparkle.vibratoSemitones = 0.15f;
    s.add(sparkle, at + 0.12f);
    return s.clipAtPeak(name, kComboLevel);
}

// A twinkling run up a major chord, for a star earned.
ClipPtr starSound(bool render) {
    Synth s(44100, render);
    const float notes[] = {84.0f, 88.0f, 91.0f, 96.0f};
    for (int i = 0; i < 4; ++i) {
        Tone t =
            tone(Wave::Triangle, noteHz(notes[i]), noteHz(notes[i] + 0.5f), 0.06f, 0.35f, 0.04f, 0.4f, 0.22f);
        t.vibratoHz = 11.0f;
        t.vibratoSemitones = 0.2f;
        s.add(t, kStarDelay + 0.055f * static_cast<float>(i));
    }
    s.add(tone(Wave::Sine, noteHz(103.0f), noteHz(103.0f), 0.05f, 0.12f, 0.03f, 0.3f, 0.4f),
          kStarDelay + 0.22f);
    return s.clipAtPeak("star_earned", kStarLevel);
}
// A soft wooden tick, like a wheel's ratchet: short enough that a fast
// flick, one tick per item, never piles them up.
ClipPtr scrollSound(bool render) {
    Synth s(44100, render);
    s.add(tone(Wave::Triangle, 1900.0f, 1250.0f, 0.008f, 0.5f, 0.01f, 0.4f, 0.028f));
    s.add(tone(Wave::Sine, 820.0f, 640.0f, 0.01f, 0.35f, 0.01f, 0.3f, 0.03f));
    return s.clipAtPeak("scroll", kScrollLevel);
}

// A round "pop": a sine that drops an octave, with a breath of noise on top.
ClipPtr clickSound(bool render) {
    Synth s(44100, render);
    s.add(tone(Wave::Sine, 640.0f, 320.0f, 0.03f, 0.6f, 0.02f, 0.5f, 0.06f));
    Tone air = tone(Wave::Noise, 5200.0f, 2400.0f, 0.006f, 0.18f, 0.005f, 0.3f, 0.02f);
    air.seed = 5;
    s.add(air);
    return s.clipAtPeak("click", kClickLevel);
}

// A cartoon tumble: a whistle that slides down two octaves with a wobble, and
// a soft bump at its end.
ClipPtr tumbleSound(bool render) {
    Synth s(44100, render);
    Tone slide = tone(Wave::Sine, noteHz(86.0f), noteHz(62.0f), 0.34f, 0.55f, 0.05f, 0.8f, 0.12f);
    slide.vibratoHz = 8.0f;
    slide.vibratoSemitones = 0.35f;
    s.add(slide);
    Tone shadow = slide;
    shadow.wave = Wave::Triangle;
    shadow.startHz *= 0.5f;
    shadow.endHz *= 0.5f;
    shadow.volume = 0.18f;
    s.add(shadow, 0.02f);
    s.add(tone(Wave::Sine, 150.0f, 55.0f, 0.06f, 0.6f, 0.04f, 0.4f, 0.12f), 0.4f);
    Tone dust = tone(Wave::Noise, 1800.0f, 300.0f, 0.04f, 0.25f, 0.03f, 0.3f, 0.1f);
    dust.seed = 5;
    s.add(dust, 0.4f);
    return s.clipAtPeak("fall_tumble", kFallLevel);
}

// "Womp womp": two soft horn notes that sag, the second lower and longer.
ClipPtr wompSound(bool render) {
    Synth s(44100, render);
    const float notes[] = {67.0f, 62.0f};
    const float helds[] = {0.16f, 0.3f};
    float at = 0.0f;
    for (int i = 0; i < 2; ++i) {
        Tone horn = tone(Wave::Square, noteHz(notes[i]), noteHz(notes[i] - 1.0f), helds[i], 0.22f, 0.06f,
                         0.7f, 0.12f);
        horn.duty = 0.35f;
        horn.envelope.attack = 0.03f;
        horn.vibratoHz = 5.5f;
        horn.vibratoSemitones = 0.25f;
        s.add(horn, at);
        s.add(tone(Wave::Triangle, noteHz(notes[i] - 12.0f), noteHz(notes[i] - 13.0f), helds[i], 0.5f, 0.06f,
                   0.7f, 0.12f),
              at);
        at += helds[i] + 0.08f;
    }
    return s.clipAtPeak("fall_womp", kFallLevel);
}

// A little fanfare: a quick run up a major chord, then a chord that rings
// under a sparkle. The two of the game differ in pace and colour.
struct Fanfare {
    float runNote;  // seconds each note of the run is held
    float runDecay;
    float runSpacing;  // seconds between the run's notes
    float chord[3];    // its notes, MIDI
    float chordAt;     // seconds from the start
    float chordHeld, chordVolume, chordDecay, chordSustain, chordRelease;
    float chordVibrato;            // semitones
    float sparkleFrom, sparkleTo;  // MIDI
    float sparkleAt, sparkleHeld, sparkleRelease;
};

ClipPtr fanfare(const Fanfare& f, const std::string& name, float level, bool render) {
    Synth s(44100, render);
    const float run[] = {72.0f, 76.0f, 79.0f, 84.0f};
    for (int i = 0; i < 4; ++i)
        s.add(tone(Wave::Triangle, noteHz(run[i]), noteHz(run[i]), f.runNote, 0.4f, f.runDecay, 0.5f, 0.12f),
              f.runSpacing * static_cast<float>(i));
    for (const float note : f.chord) {
        Tone held = tone(Wave::Sine, noteHz(note), noteHz(note), f.chordHeld, f.chordVolume, f.chordDecay,
                         f.chordSustain, f.chordRelease);
        held.vibratoHz = 6.0f;
        held.vibratoSemitones = f.chordVibrato;
        s.add(held, f.chordAt);
    }
    Tone sparkle = tone(Wave::Sine, noteHz(f.sparkleFrom), noteHz(f.sparkleTo), f.sparkleHeld, 0.15f, 0.03f,
                        0.3f, f.sparkleRelease);
    sparkle.vibratoHz = 12.0f;
    sparkle.vibratoSemitones = 0.3f;
    s.add(sparkle, f.sparkleAt);
    return s.clipAtPeak(name, level);
}

// For something bought: quick, and a shimmering chord an octave up.
ClipPtr unlockSound(bool render) {
    return fanfare({0.06f,
                    0.03f,
                    0.065f,
                    {84.0f, 88.0f, 91.0f},
                    0.27f,
                    0.22f,
                    0.28f,
                    0.06f,
                    0.6f,
                    0.35f,
                    0.12f,
                    100.0f,
                    103.0f,
                    0.32f,
                    0.05f,
                    0.3f},
                   "unlock", kUnlockLevel, render);
}

// For a rewarded video watched to the end: a little slower, the chord ringing
// longer.
ClipPtr rewardSound(bool render) {
    return fanfare({0.07f,
                    0.04f,
                    0.07f,
                    {76.0f, 79.0f, 84.0f},
                    0.3f,
                    0.25f,
                    0.3f,
                    0.1f,
                    0.5f,
                    0.45f,
                    0.08f,
                    96.0f,
                    98.0f,
                    0.36f,
                    0.06f,
                    0.4f},
                   "video_reward", kRewardLevel, render);
}

// A wood block: a short high knock with a hollow body under it.
ClipPtr tickSound(bool render) {
    Synth s(44100, render);
    s.add(tone(Wave::Sine, noteHz(93.0f), noteHz(91.0f), 0.015f, 0.6f, 0.02f, 0.2f, 0.06f));
    s.add(tone(Wave::Triangle, noteHz(81.0f), noteHz(80.0f), 0.02f, 0.35f, 0.03f, 0.2f, 0.08f));
    return s.clipAtPeak("countdown_tick", kTickLevel);
}

// The theme: a light tune in C major at an easy walking pace, sixteen bars
// of eighths that loop without a seam (37 s): a verse over C, Am, F, G and a
// second half that climbs over F, G, Em, Am before it comes home. A soft
// triangle sings it a little left of the middle, its echo answering an eighth
// later on the right, over a round bass and a gentle kick in the middle;
// plucked chord tones on the off-beats bounce from side to side, and a
// whisper of a hi-hat sits on the right. Its loudest moments are levelled, so
// that it fills the mix at a peak well under the effects'.
ClipPtr themeMusic(bool render) {
    Sequence song;
    song.bpm = kThemeBpm;
    song.stepsPerBeat = 2;

    Track lead;
    lead.instrument = tone(Wave::Triangle, 440.0f, 0.0f, 0.2f, 0.30f, 0.12f, 0.6f, 0.22f);
    lead.instrument.envelope.attack = 0.012f;
    lead.instrument.vibratoHz = 5.0f;
    lead.instrument.vibratoSemitones = 0.12f;
    lead.gate = 0.85f;
    lead.pan = -0.35f;
    lead.notes = {
        76, H,  79, H,  81, 79, 76, H,  72, H, 76, H,  74, 72, 69, H,   // C  Am
        69, 72, 77, H,  76, 74, 72, H,  74, H, 71, H,  74, 76, 79, R,   // F  G
        76, H,  79, H,  84, 83, 81, 79, 81, H, 76, H,  72, 74, 76, H,   // C  Am
        77, 76, 74, 72, 74, H,  71, H,  72, H, H,  H,  R,  R,  67, R,   // F G C
        81, H,  81, 79, 77, H,  72, H,  79, H, 79, 77, 76, H,  74, H,   // F  G
        76, H,  79, H,  83, H,  81, 79, 81, H, H,  76, 72, H,  R,  R,   // Em Am
        77, H,  81, H,  84, H,  81, H,  83, H, 79, H,  74, H,  77, 76,  // F  G
        76, H,  72, H,  79, H,  76, H,  72, H, H,  H,  H,  R,  67, R,   // C  C
    };

    // The echo: the tune an eighth late, softer and duller.
    Track echo = lead;
    echo.instrument.volume *= kThemeEcho;
    echo.instrument.vibratoSemitones = 0.0f;
    echo.pan = 0.9f;
    std::rotate(echo.notes.rbegin(), echo.notes.rbegin() + 1, echo.notes.rend());
    if (echo.notes.front() == H) echo.notes.front() = R;

    Track bass;
    bass.instrument = tone(Wave::Triangle, 440.0f, 0.0f, 0.2f, 0.45f, 0.1f, 0.5f, 0.08f);
    bass.gate = 0.7f;
    const int roots[16] = {48, 45, 41, 43, 48, 45, 41, 48, 41, 43, 40, 45, 41, 43, 48, 48};
    for (int bar = 0; bar < 16; ++bar) {
        int root = roots[bar];
        for (int beat = 0; beat < 4; ++beat) {
            // The bar before the turn splits between F and G.
            if (bar == 6 && beat == 2) root = 43;
            bass.notes.push_back(beat % 2 == 0 ? root : root + 7);
            bass.notes.push_back(R);
        }
    }

    // The lower chord tone on the left, the upper on the right.
    Track pluckLow;
    pluckLow.instrument = tone(Wave::Sine, 440.0f, 0.0f, 0.05f, 0.26f, 0.08f, 0.15f, 0.18f);
    pluckLow.gate = 0.5f;
    pluckLow.pan = -0.8f;
    Track pluckHigh = pluckLow;
    pluckHigh.pan = 0.8f;
    const int chords[16][2] = {{64, 67}, {64, 69}, {65, 69}, {67, 71}, {64, 67}, {64, 69},
                               {65, 69}, {64, 67}, {65, 69}, {67, 71}, {64, 67}, {64, 69},
                               {65, 69}, {67, 71}, {64, 67}, {64, 67}};
    for (const auto& chord : chords)
        for (int beat = 0; beat < 4; ++beat) {
            const bool low = beat % 2 == 0;
            for (Track* pluck : {&pluckLow, &pluckHigh}) {
                pluck->notes.push_back(R);
                pluck->notes.push_back((pluck == &pluckLow) == low ? chord[beat % 2] : R);
            }
        }

    Track kick;
    kick.instrument = tone(Wave::Sine, 150.0f, 48.0f, 0.05f, 0.4f, 0.06f, 0.3f, 0.08f);
    Track hat;
    hat.instrument = tone(Wave::Noise, 9000.0f, 6000.0f, 0.01f, 0.11f, 0.02f, 0.1f, 0.03f);
    hat.gate = 0.2f;
    hat.pan = 0.6f;
    for (int bar = 0; bar < 16; ++bar)
        for (int step = 0; step < 8; ++step) {
            kick.notes.push_back(step % 4 == 0 ? 50 : R);
            hat.notes.push_back(step % 2 == 1 ? 120 : R);
        }

    song.tracks = {lead, echo, bass, pluckLow, pluckHigh, kick, hat};
    Synth theme = renderSequence(song, 44100, render, 2);
    theme.limitPeaks(kThemeEvenness);
    return theme.clipAtPeak("theme", kThemeLevel);
}

// The continue offer's wait, seven beats of the theme's tempo (4.04 s, just
// over the offer's four seconds) that loop without a seam: a clock's tick on
// the left and tock on the right, beat by beat, over a held chord that
// swells in and asks for its answer (G with C and F over it, which the
// theme's C resolves), spread across the two sides.
ClipPtr offerClockSound(bool render) {
    const float beat = 60.0f / kThemeBpm;
    const float length = 7.0f * beat;
    Synth s(44100, render, 2);
    s.setLoopLength(length);
    for (int i = 0; i < 7; ++i) {
        const bool tick = i % 2 == 0;
        Tone knock = tone(Wave::Sine, noteHz(tick ? 96.0f : 91.0f), noteHz(tick ? 94.0f : 89.0f), 0.012f,
                          0.5f, 0.015f, 0.2f, 0.05f);
        knock.pan = tick ? -0.55f : 0.55f;
        s.add(knock, beat * static_cast<float>(i));
        Tone body = tone(Wave::Triangle, noteHz(tick ? 79.0f : 74.0f), noteHz(tick ? 78.0f : 73.0f), 0.02f,
                         0.3f, 0.03f, 0.2f, 0.06f);
        body.pan = knock.pan;
        s.add(body, beat * static_cast<float>(i));
    }
    const float chord[] = {55.0f, 60.0f, 65.0f, 67.0f};
    const float pans[] = {0.0f, -0.5f, 0.5f, -0.2f};
    for (int i = 0; i < 4; ++i) {
        Tone held = tone(i == 0 ? Wave::Triangle : Wave::Sine, noteHz(chord[i]), 0.0f, length - 0.5f, 0.16f,
                         0.5f, 0.85f, 0.6f);
        held.envelope.attack = 0.45f;
        held.vibratoHz = 4.5f + 0.4f * static_cast<float>(i);
        held.vibratoSemitones = 0.08f;
        held.pan = pans[i];
        s.add(held);
    }
    return s.clipAtPeak("offer_clock", kOfferClockLevel);
}

// The loading screen's jingle, on its animation's beats: a whistle down as
// the character drops (0.42 s), a soft bump and a boing as it lands, a run up
// the C major chord as the name springs up, and a chord that rings while the
// bar fills, fading with the splash by 1.6 s, where the theme begins.
ClipPtr loadingSound(bool render) {
    constexpr float kLanded = 0.42f;
    Synth s(44100, render, 2);
    Tone drop = tone(Wave::Sine, 1400.0f, 520.0f, 0.36f, 0.28f, 0.1f, 0.8f, 0.05f);
    drop.envelope.attack = 0.08f;
    drop.pan = -0.3f;
    s.add(drop);
    s.add(tone(Wave::Sine, 160.0f, 60.0f, 0.05f, 0.6f, 0.04f, 0.4f, 0.1f), kLanded);
    Tone boing = tone(Wave::Sine, 220.0f, 440.0f, 0.14f, 0.35f, 0.05f, 0.6f, 0.1f);
    boing.vibratoHz = 14.0f;
    boing.vibratoSemitones = 0.9f;
    s.add(boing, kLanded + 0.01f);
    const float run[] = {72.0f, 76.0f, 79.0f, 84.0f};
    for (int i = 0; i < 4; ++i) {
        Tone note = tone(Wave::Triangle, noteHz(run[i]), 0.0f, 0.05f, 0.35f, 0.04f, 0.5f, 0.14f);
        note.pan = -0.45f + 0.3f * static_cast<float>(i);
        s.add(note, kLanded + 0.08f + 0.06f * static_cast<float>(i));
    }
    const float chord[] = {60.0f, 64.0f, 67.0f, 72.0f};
    for (int i = 0; i < 4; ++i) {
        Tone held = tone(Wave::Sine, noteHz(chord[i]), 0.0f, 0.56f, 0.2f, 0.2f, 0.7f, 0.3f);
        held.envelope.attack = 0.1f;
        held.vibratoHz = 5.0f;
        held.vibratoSemitones = 0.1f;
        held.pan = i % 2 == 0 ? -0.5f : 0.5f;
        s.add(held, 0.72f);
    }
    Tone shimmer = tone(Wave::Triangle, noteHz(84.0f), noteHz(91.0f), 0.5f, 0.08f, 0.1f, 0.8f, 0.2f);
    shimmer.vibratoHz = 11.0f;
    shimmer.vibratoSemitones = 0.25f;
    shimmer.pan = 0.4f;
    s.add(shimmer, 0.8f);
    return s.clipAtPeak("loading", kLoadingLevel);
}

// A bright double pling a fifth apart, with a shimmer over it.
ClipPtr starPickedSound(bool render) {
    Synth s(44100, render);
    s.add(tone(Wave::Sine, noteHz(88.0f), noteHz(88.0f), 0.05f, 0.5f, 0.03f, 0.5f, 0.16f));
    s.add(tone(Wave::Sine, noteHz(95.0f), noteHz(95.5f), 0.06f, 0.45f, 0.04f, 0.5f, 0.22f), 0.07f);
    Tone shimmer = tone(Wave::Triangle, noteHz(100.0f), noteHz(103.0f), 0.10f, 0.16f, 0.06f, 0.4f, 0.18f);
    shimmer.vibratoHz = 14.0f;
    shimmer.vibratoSemitones = 0.3f;
    s.add(shimmer, 0.09f);
    return s.clipAtPeak("star_picked", kStarPickedLevel);
}

// A roar that opens up and fades as the flight ends: noise brightening over
// a low rumble that climbs with the jetpack.
ClipPtr jetpackSound(bool render) {
    Synth s(44100, render);
    Tone roar = tone(Wave::Noise, 900.0f, 2600.0f, 1.5f, 0.6f, 0.2f, 0.8f, 0.45f);
    roar.envelope.attack = 0.06f;
    roar.seed = 71;
    s.add(roar);
    Tone rumble = tone(Wave::Saw, 55.0f, 110.0f, 1.5f, 0.25f, 0.2f, 0.7f, 0.45f);
    rumble.envelope.attack = 0.08f;
    rumble.vibratoHz = 7.0f;
    rumble.vibratoSemitones = 0.4f;
    s.add(rumble);
    return s.clipAtPeak("jetpack", kJetpackLevel);
}

// A dry crack and a crumble: a bright noise snap, a low thud under it and a
// few grains trickling after.
ClipPtr breakSound(bool render) {
    Synth s(44100, render);
    Tone snap = tone(Wave::Noise, 7000.0f, 1500.0f, 0.03f, 0.7f, 0.02f, 0.3f, 0.06f);
    snap.seed = 5;
    s.add(snap);
    s.add(tone(Wave::Triangle, 160.0f, 70.0f, 0.06f, 0.5f, 0.04f, 0.4f, 0.10f), 0.005f);
    for (int i = 0; i < 4; ++i) {
        Tone grain = tone(Wave::Noise, 4000.0f, 2500.0f, 0.015f, 0.25f, 0.01f, 0.3f, 0.04f);
        grain.seed = 17u + static_cast<std::uint32_t>(i);
        s.add(grain, 0.09f + 0.045f * static_cast<float>(i));
    }
    return s.clipAtPeak("platform_break", kBreakLevel);
}

// A cartoon boing: a wobbling tone that springs up and settles back.
ClipPtr springSound(bool render) {
    Synth s(44100, render);
    Tone boing = tone(Wave::Sine, 180.0f, 420.0f, 0.22f, 0.6f, 0.06f, 0.7f, 0.18f);
    boing.vibratoHz = 16.0f;
    boing.vibratoSemitones = 1.2f;
    s.add(boing);
    Tone twang = tone(Wave::Triangle, 360.0f, 840.0f, 0.12f, 0.2f, 0.05f, 0.5f, 0.12f);
    twang.vibratoHz = 16.0f;
    twang.vibratoSemitones = 1.2f;
    s.add(twang, 0.01f);
    return s.clipAtPeak("spring", kSpringLevel);
}

// A whistle up to the burst, a bang, and a crackle as the sparks fall. Each
// variant has its own pitch and grain.
ClipPtr fireworkSound(const std::string& name, float whistleHz, std::uint32_t seed, bool render) {
    Synth s(44100, render);
    Tone whistle =
        tone(Wave::Sine, whistleHz, whistleHz * 2.2f, kFireworkWhistle - 0.04f, 0.12f, 0.1f, 0.8f, 0.04f);
    whistle.envelope.attack = 0.05f;
    s.add(whistle);
    Tone bang = tone(Wave::Noise, 2400.0f, 300.0f, 0.05f, 1.0f, 0.04f, 0.4f, 0.22f);
    bang.seed = seed;
    s.add(bang, kFireworkWhistle);
    s.add(tone(Wave::Sine, 90.0f, 45.0f, 0.05f, 0.5f, 0.05f, 0.3f, 0.18f), kFireworkWhistle);
    for (int i = 0; i < 7; ++i) {
        Tone crackle = tone(Wave::Noise, 6000.0f, 4000.0f, 0.01f, 0.3f, 0.008f, 0.2f, 0.03f);
        crackle.seed = seed * 7u + static_cast<std::uint32_t>(i);
        s.add(crackle,
              kFireworkWhistle + 0.18f + 0.07f * static_cast<float>(i) + 0.013f * static_cast<float>(i % 3));
    }
    return s.clipAtPeak(name, kFireworkLevel);
}
}  // namespace

GameSounds GameSounds::make(bool render) {
    GameSounds s;
    s.jump = jumpSound(render);
    s.splashes = {splashSound("splash_1", 4200.0f, noteHz(79), Wave::Sine, 11, render),
                  splashSound("splash_2", 3200.0f, noteHz(76), Wave::Triangle, 23, render),
                  splashSound("splash_3", 5200.0f, noteHz(83), Wave::Sine, 37, render)};
    s.combos = {comboChime("combo_1", 72.0f, render), comboChime("combo_2", 74.0f, render),
                comboChime("combo_3", 76.0f, render), comboChime("combo_4", 79.0f, render)};
    s.starEarned = starSound(render);
    s.scroll = scrollSound(render);
    s.click = clickSound(render);
    s.unlock = unlockSound(render);
    s.falls = {tumbleSound(render), wompSound(render)};
    s.videoReward = rewardSound(render);
    s.countdownTick = tickSound(render);
    s.theme = themeMusic(render);
    s.offerClock = offerClockSound(render);
    s.loading = loadingSound(render);
    s.starPicked = starPickedSound(render);
    s.jetpack = jetpackSound(render);
    s.platformBreak = breakSound(render);
    s.spring = springSound(render);
    s.fireworks = {fireworkSound("firework_1", 700.0f, 41, render),
                   fireworkSound("firework_2", 850.0f, 53, render),
                   fireworkSound("firework_3", 600.0f, 67, render)};
    return s;
}

}  // namespace dj
