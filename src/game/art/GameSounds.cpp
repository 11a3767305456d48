#include "game/art/GameSounds.h"

#include <cstdint>
#include <string>

#include "engine/audio/Synth.h"

namespace dj {

namespace {
// The loudest sample of each clip, as a part of full scale. A landing sounds its
// splash, a combo chime and a bonus star together, and a jump can start at any
// moment of that; at these levels all of it, with what still rings of the
// landing before, stays under full scale at full volume. The chime comes in
// just after the splat and the star's run just after the chime, so that their
// loudest moments fall apart and each can be louder.
constexpr float kJumpLevel = 0.36f;
constexpr float kSplashLevel = 0.36f;
constexpr float kComboLevel = 0.29f;
constexpr float kStarLevel = 0.27f;
constexpr float kComboDelay = 0.05f;  // seconds after the landing
constexpr float kStarDelay = 0.10f;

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
    return s;
}

}  // namespace dj
