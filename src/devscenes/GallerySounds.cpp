/*
 * Synthesises a looping three-track tune and a short two-tone effect in code, with no sound file
 * read here. Both are built together on the first request and shared from then on.
 */
#include "devscenes/GallerySounds.h"

#include "engine/audio/Synth.h"

namespace dj {

namespace {

constexpr int R = Track::kRest;
constexpr int H = Track::kHold;

// The theme's tracks add up to about 0.45 of full scale at their loudest, and a
// pop, which can come at any moment of it, is as loud: together they stay near
// 0.9.
constexpr float kPopLevel = 0.45f;

ClipPtr makeTheme() {
    Sequence song;
    // At 112 beats a minute and two steps a beat, a step lasts about 0.27 s. Each track lists 16
    // steps, about 4.3 s in all, so the three line up when the loop comes round.
    song.bpm = 112.0f;
    song.stepsPerBeat = 2;
    Track lead;
    lead.instrument.wave = Wave::Triangle;
    lead.instrument.volume = 0.28f;
    lead.instrument.envelope = {0.01f, 0.12f, 0.5f, 0.25f};
    lead.instrument.vibratoHz = 5.0f;
    lead.instrument.vibratoSemitones = 0.15f;
    lead.notes = {72, R, 76, 79, H, 76, 74, R, 72, R, 69, 72, H, R, 67, R};
    Track bass;
    bass.instrument.wave = Wave::Square;
    bass.instrument.duty = 0.3f;
    bass.instrument.volume = 0.095f;
    bass.instrument.envelope = {0.005f, 0.08f, 0.4f, 0.1f};
    bass.gate = 0.6f;
    bass.notes = {48, R, 48, R, 53, R, 53, R, 45, R, 45, R, 43, R, 43, R};
    Track hats;
    hats.instrument.wave = Wave::Noise;
    hats.instrument.startHz = 6000.0f;
    hats.instrument.volume = 0.065f;
    hats.instrument.envelope = {0.001f, 0.03f, 0.0f, 0.02f};
    hats.gate = 0.2f;
    hats.notes = {R, 60, R, 60, R, 60, R, 60, R, 60, R, 60, R, 60, R, 60};
    song.tracks = {lead, bass, hats};
    return renderLoop(song, "gallery_theme");
}

ClipPtr makePop() {
    Synth synth;
    Tone blip;
    blip.wave = Wave::Sine;
    blip.startHz = 520.0f;
    blip.endHz = 1100.0f;
    blip.held = 0.05f;
    blip.volume = 0.6f;
    blip.envelope = {0.002f, 0.04f, 0.3f, 0.06f};
    synth.add(blip);
    Tone puff;
    puff.wave = Wave::Noise;
    puff.startHz = 3000.0f;
    puff.endHz = 500.0f;
    puff.held = 0.02f;
    puff.volume = 0.2f;
    puff.envelope = {0.001f, 0.02f, 0.2f, 0.03f};
    synth.add(puff);
    // The tone volumes above, 0.6 and 0.2, set the balance between blip and puff; the level of the
    // finished clip is given here.
    return synth.clipAtPeak("gallery_pop", kPopLevel);
}

}  // namespace

const GallerySounds& GallerySounds::get() {
    // A function-local static is initialised once, on the first call, which therefore bears the
    // cost of the synthesis.
    static const GallerySounds sounds{makeTheme(), makePop()};
    return sounds;
}

}  // namespace dj
