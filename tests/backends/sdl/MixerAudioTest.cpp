// The SDL_mixer backend on SDL's dummy audio driver: channels are really
// mixed (silently), so what plays, pauses and resumes can be read back.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/SdlMixerAudio.h"
#include "engine/audio/Ducker.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/Synth.h"
#include "engine/device/Log.h"

namespace dj {
namespace {

class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        log.quiet = true;
        audio = SdlMixerAudio::open(log);
        if (!audio) GTEST_SKIP() << "no dummy audio driver";
        Synth synth(22050);
        Tone tone;
        tone.held = 1.0f;
        synth.add(tone);
        clip = synth.clip("beep");
    }
    void TearDown() override { audio.reset(); }

    Log log;
    std::unique_ptr<SdlMixerAudio> audio;
    ClipPtr clip;
};

TEST_F(MixerAudioTest, ClipsBecomeChunksInTheDevicesFormat) {
    audio->play(1, clip, false, 1.0f, AudioBus::Effects);
    ASSERT_EQ(Mix_Playing(-1), 1);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_Chunk* chunk = nullptr;
    for (int ch = 0; ch < 24 && !chunk; ++ch)
        if (Mix_Playing(ch)) chunk = Mix_GetChunk(ch);
    ASSERT_NE(chunk, nullptr);
    // One second of sound at the device's rate, channels and sample size.
    const double seconds =
        chunk->alen / static_cast<double>(frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    EXPECT_NEAR(seconds, clip->duration(), 0.01);
    // Playing again restarts the source's voice rather than adding one.
    audio->play(1, clip, true, 0.5f, AudioBus::Effects);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->playOneShot(1, clip, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->stop(1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    // A clip without samples plays nothing and breaks nothing.
    audio->play(2, std::make_shared<AudioClip>(), false, 1.0f, AudioBus::Effects);
    audio->pause(2);
    audio->resume(2);
}

TEST_F(MixerAudioTest, SuspendingPausesEverythingAndResumesOnlyWhatItPaused) {
    audio->play(1, clip, true, 1.0f, AudioBus::Effects);
    audio->play(2, clip, true, 1.0f, AudioBus::Effects);
    audio->pause(2);  // paused by the game
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio->setSuspended(true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio->playOneShot(3, clip, 1.0f);  // nothing new starts while suspended
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->resume(1);  // and the game cannot resume it early
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio->setSuspended(false);
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio->resume(2);
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(MixerAudioTest, GlobalVolumeIsTheMastersAndStaysInRange) {
    audio->setGlobalVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->globalVolume(), 0.5f);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    audio->setGlobalVolume(3.0f);
    EXPECT_FLOAT_EQ(audio->globalVolume(), 1.0f);
    audio->setGlobalVolume(-1.0f);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
}

// SDL's disk driver writes what the device would play to a file, at the pace
// of a real device: the device's samples of whatever `play` starts, once it
// has all played.
template <typename Play>
std::vector<float> playedOnDisk(Play play) {
    // Named after the process, so that two test runs at once write files of their own.
    const std::string file = ::testing::TempDir() + "driftjump_mix-" + std::to_string(::getpid()) + ".raw";
    std::remove(file.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    Log log;
    log.quiet = true;
    auto audio = SdlMixerAudio::open(log);
    if (!audio) return {};
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    EXPECT_EQ(format, AUDIO_F32SYS);
    EXPECT_EQ(channels, 2);
    play(*audio, frequency);
    while (Mix_Playing(-1) > 0) SDL_Delay(10);
    SDL_Delay(100);
    audio.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), out.size() * sizeof(float), reinterpret_cast<char*>(out.data()));
    std::remove(file.c_str());
    return out;
}

Tone held(float seconds) {
    Tone tone;
    tone.wave = Wave::Square;
    tone.held = seconds;
    tone.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    return tone;
}

TEST(MixerAudioOutput, LoudSoundsOnTopOfEachOtherStayUnderFullScale) {
    const std::vector<float> out = playedOnDisk([](SdlMixerAudio& audio, int frequency) {
        // Three sounds at 0.7 of full scale each: their sum would reach 2.1.
        Synth synth(frequency);
        synth.add(held(0.3f));
        const ClipPtr loud = synth.clipAtPeak("loud", 0.7f);
        for (std::uint64_t source = 1; source <= 3; ++source) audio.playOneShot(source, loud, 1.0f);
    });
    if (out.empty()) GTEST_SKIP() << "no disk audio driver";
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::abs(s));
    ASSERT_GT(out.size(), static_cast<std::size_t>(0.3 * 44100 * 2));
    const float ceiling = Limiter(44100, 2).ceiling();
    EXPECT_LE(peak, ceiling);
    EXPECT_GT(peak, ceiling - 0.05f);  // limited, not lost or quietened
}

// A stereo clip keeps its sides; a mono one sounds in both.
TEST(MixerAudioOutput, StereoClipsKeepTheirSidesAndMonoOnesFillBoth) {
    const std::vector<float> out = playedOnDisk([](SdlMixerAudio& audio, int frequency) {
        Synth left(frequency, true, 2);
        Tone tone = held(0.3f);
        tone.pan = -1.0f;
        left.add(tone);
        audio.playOneShot(1, left.clipAtPeak("left", 0.5f), 1.0f);
    });
    if (out.empty()) GTEST_SKIP() << "no disk audio driver";
    float leftPeak = 0.0f, rightPeak = 0.0f;
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        leftPeak = std::max(leftPeak, std::abs(out[i]));
        rightPeak = std::max(rightPeak, std::abs(out[i + 1]));
    }
    EXPECT_NEAR(leftPeak, 0.5f, 0.01f);
    EXPECT_EQ(rightPeak, 0.0f);

    const std::vector<float> mono = playedOnDisk([](SdlMixerAudio& audio, int frequency) {
        Synth synth(frequency);
        synth.add(held(0.3f));
        audio.playOneShot(1, synth.clipAtPeak("mono", 0.5f), 1.0f);
    });
    float monoLeft = 0.0f, monoRight = 0.0f;
    for (std::size_t i = 0; i + 1 < mono.size(); i += 2) {
        monoLeft = std::max(monoLeft, std::abs(mono[i]));
        monoRight = std::max(monoRight, std::abs(mono[i + 1]));
    }
    EXPECT_NEAR(monoLeft, 0.5f, 0.01f);
    EXPECT_NEAR(monoRight, 0.5f, 0.01f);
}

// Music on the right and an effect on the left, started together: on the
// device's output the music dips by the ducker's depth while the effect
// sounds, and comes back to its level after the release.
TEST(MixerAudioOutput, MusicDipsUnderAnEffectAndComesBack) {
    constexpr float kMusic = 0.5f;
    constexpr float kEffectSeconds = 0.3f;
    const std::vector<float> out = playedOnDisk([](SdlMixerAudio& audio, int frequency) {
        Synth music(frequency, true, 2);
        Tone tone = held(1.2f);
        tone.pan = 1.0f;
        music.add(tone);
        Synth effect(frequency, true, 2);
        tone = held(kEffectSeconds);
        tone.pan = -1.0f;
        effect.add(tone);
        audio.play(1, music.clipAtPeak("music", kMusic), false, 1.0f, AudioBus::Music);
        audio.playOneShot(2, effect.clipAtPeak("effect", 0.3f), 1.0f);
    });
    if (out.empty()) GTEST_SKIP() << "no disk audio driver";
    // The right side's peak over 20 ms from `at` seconds into the music.
    std::size_t start = 0;
    while (start + 1 < out.size() && out[start + 1] == 0.0f) start += 2;
    const auto rightAt = [&](double at) {
        float peak = 0.0f;
        const auto from = start + 2 * static_cast<std::size_t>(at * 44100.0);
        for (std::size_t i = from; i < from + 2 * 882 && i + 1 < out.size(); i += 2)
            peak = std::max(peak, std::abs(out[i + 1]));
        return peak;
    };
    const float ducked = kMusic * std::pow(10.0f, -Ducker::kDepthDb / 20.0f);
    EXPECT_NEAR(rightAt(0.1), ducked, 0.01f);
    EXPECT_NEAR(rightAt(0.25), ducked, 0.01f);
    EXPECT_NEAR(rightAt(kEffectSeconds + Ducker::kReleaseSeconds + 0.1), kMusic, 0.01f);
    const float halfway = kMusic * std::pow(10.0f, -Ducker::kDepthDb / 40.0f);
    EXPECT_NEAR(rightAt(kEffectSeconds + Ducker::kReleaseSeconds / 2.0f - 0.01f), halfway, 0.02f);
}

}  // namespace
}  // namespace dj
