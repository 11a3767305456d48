#pragma once

#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Ducker.h"
#include "engine/audio/Limiter.h"

namespace dj {

class Log;

// Sound through SDL_mixer. Each clip becomes one chunk in the device's format
// the first time it plays; each source plays its main clip on a channel of its
// own and one-shots on free channels; the global volume is the mixer's master
// volume. The mixer works in float samples: an effect on each music channel
// dips it under the effects (the Ducker, on the clock of the frames mixed), and
// a limiter on the output keeps whatever stacks up under full scale.
class SdlMixerAudio : public AudioBackend {
  public:
    // Opens the audio device; null (and a logged line) when there is none.
    static std::unique_ptr<SdlMixerAudio> open(Log& log);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    void play(std::uint64_t source, const ClipPtr& clip, bool loop, float volume, AudioBus bus) override;
    void pause(std::uint64_t source) override;
    void resume(std::uint64_t source) override;
    void stop(std::uint64_t source) override;
    void playOneShot(std::uint64_t source, const ClipPtr& clip, float volume) override;
    void setSourceVolume(std::uint64_t source, float volume) override;
    void setGlobalVolume(float volume) override;
    float globalVolume() const override { return volume_; }
    void setSuspended(bool suspended) override;

  private:
    SdlMixerAudio(int frequency, Uint16 format, int channels);
    Mix_Chunk* chunk(const ClipPtr& clip);
    // The source's channel, if it still plays the source's clip.
    int channelOf(std::uint64_t source) const;

    struct Chunk {
        ClipPtr clip;  // keeps the key alive
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
    };
    int frequency_;
    Uint16 format_;
    int channels_;
    float volume_ = 1.0f;
    bool suspended_ = false;
    std::map<const AudioClip*, Chunk> chunks_;
    std::map<std::uint64_t, Voice> voices_;
    std::vector<int> suspendedChannels_;
    // The mixer's last steps, on the audio thread; the ducker's holds come
    // from the game's.
    struct Output {
        Output(int rate, int channels) : limiter(rate, channels), frequency(rate) {}
        Limiter limiter;
        Ducker ducker;
        int frequency;
        // Per mixer channel, the frames of the buffer being mixed that it has
        // dipped: a looping clip reaches the effect in two parts when it wraps.
        std::array<std::size_t, 32> framesDone{};
    };
    Output output_;
};

}  // namespace dj
