// The SDL_mixer backend on SDL's dummy audio driver: channels are really
// mixed (silently), so what plays, pauses and resumes can be read back.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "backends/sdl/SdlMixerAudio.h"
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
    audio->play(1, clip, false, 1.0f);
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
    audio->play(1, clip, true, 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->playOneShot(1, clip, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->stop(1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    // A clip without samples plays nothing and breaks nothing.
    audio->play(2, std::make_shared<AudioClip>(), false, 1.0f);
    audio->pause(2);
    audio->resume(2);
}

TEST_F(MixerAudioTest, SuspendingPausesEverythingAndResumesOnlyWhatItPaused) {
    audio->play(1, clip, true, 1.0f);
    audio->play(2, clip, true, 1.0f);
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

}  // namespace
}  // namespace dj
