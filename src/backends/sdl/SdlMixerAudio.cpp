#include "backends/sdl/SdlMixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/device/Log.h"

namespace dj {

namespace {
constexpr int kChannels = 24;  // at most the size of Output::framesDone
// MIX_MAX_VOLUME is 128, so 0.5 gives 64 and 1.7 is clamped to 128.
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A music channel's samples, before the mixer adds them: dipped by the
// ducker, from where in the buffer this part of them falls.
template <typename Output>
void SDLCALL duckMusic(int channel, void* stream, int bytes, void* output) {
    auto& o = *static_cast<Output*>(output);
    const int width = o.limiter.channels();
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * static_cast<std::size_t>(width));
    std::size_t unused = 0;
    const auto index = static_cast<std::size_t>(channel);
    std::size_t& done = index < o.framesDone.size() ? o.framesDone[index] : unused;
    o.ducker.apply(static_cast<float*>(stream), frames, width, o.frequency,
                   static_cast<double>(done) / static_cast<double>(o.frequency));
    done += frames;
}

// The mixer's last step on each buffer, after every channel: the ducker's
// clock moves on by the buffer, and the channels' float sum is limited.
template <typename Output>
void SDLCALL finishMix(void* output, Uint8* stream, int bytes) {
    auto& o = *static_cast<Output*>(output);
    const auto frames =
        static_cast<std::size_t>(bytes) / (sizeof(float) * static_cast<std::size_t>(o.limiter.channels()));
    o.ducker.advance(static_cast<double>(frames) / static_cast<double>(o.frequency));
    o.framesDone.fill(0);
    o.limiter.process(reinterpret_cast<float*>(stream), frames);
}
}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.info(std::string("no audio device (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    // Float samples: the channels add up without clamping, and the limiter
    // brings the sum under full scale before SDL hands it to the device.
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        log.info(std::string("no audio device (") + Mix_GetError() + "); playing silently");
        // Undoes the audio initialisation above, since no object exists whose destructor would.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Reads back what was really opened, as the clip conversion and the limiter must match the
    // device and not the request.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(frequency, format, channels));
}

SdlMixerAudio::SdlMixerAudio(int frequency, Uint16 format, int channels)
    : frequency_(frequency), format_(format), channels_(channels), output_(frequency, channels) {
    if (format_ == AUDIO_F32SYS) Mix_SetPostMix(finishMix<Output>, &output_);
    Mix_MasterVolume(mixVolume(volume_));  // the mixer keeps it from an earlier device
}

SdlMixerAudio::~SdlMixerAudio() {
    // The order matters: the callback goes before the limiter it points to, playback stops before
    // the chunks are freed, and the chunks go before the mixer closes.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::chunk(const ClipPtr& clip) {
    if (!clip || clip->samples.empty()) return nullptr;
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    // 16-bit at the clip's rate and in its channels (a mono one sounds in
    // both of the device's), converted once to the device's format.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0)
        return nullptr;
    const int bytes = static_cast<int>(clip->samples.size() * sizeof(std::int16_t));
    cvt.len = bytes;
    cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(bytes) * std::max(1, cvt.len_mult)));
    if (!cvt.buf) return nullptr;
    SDL_memcpy(cvt.buf, clip->samples.data(), static_cast<std::size_t>(bytes));
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    Mix_Chunk* made = Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(cvt.needed ? cvt.len_cvt : bytes));
    if (!made) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    made->allocated = 1;  // Mix_FreeChunk frees the buffer too
    chunks_[clip.get()] = {clip, made};
    return made;
}

int SdlMixerAudio::channelOf(std::uint64_t source) const {
    auto it = voices_.find(source);
    if (it == voices_.end() || it->second.channel < 0) return -1;
    const int ch = it->second.channel;
    // A finished sound's channel may since have been given to another one; a different chunk on it
    // means this source no longer has a channel.
    return Mix_GetChunk(ch) == it->second.chunk && (Mix_Playing(ch) || Mix_Paused(ch)) ? ch : -1;
}

void SdlMixerAudio::play(std::uint64_t source, const ClipPtr& clip, bool loop, float volume, AudioBus bus) {
    if (const int ch = channelOf(source); ch >= 0) Mix_HaltChannel(ch);
    voices_.erase(source);
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    // A halted or finished channel drops its effects, so a music channel's dip
    // goes with its voice.
    const int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) return;
    if (bus == AudioBus::Music && format_ == AUDIO_F32SYS)
        Mix_RegisterEffect(ch, duckMusic<Output>, nullptr, &output_);
    else if (!loop)
        output_.ducker.hold(clip->duration());
    Mix_Volume(ch, mixVolume(volume));
    voices_[source] = {ch, c};
    if (suspended_) {
        Mix_Pause(ch);
        suspendedChannels_.push_back(ch);
    }
}

void SdlMixerAudio::pause(std::uint64_t source) {
    if (const int ch = channelOf(source); ch >= 0) {
        Mix_Pause(ch);
        std::erase(suspendedChannels_, ch);  // stays paused when the app comes back
    }
}

void SdlMixerAudio::resume(std::uint64_t source) {
    if (const int ch = channelOf(source); ch >= 0 && !suspended_) Mix_Resume(ch);
}

void SdlMixerAudio::stop(std::uint64_t source) {
    if (const int ch = channelOf(source); ch >= 0) Mix_HaltChannel(ch);
    voices_.erase(source);
}

void SdlMixerAudio::playOneShot(std::uint64_t, const ClipPtr& clip, float volume) {
    if (suspended_) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    const int ch = Mix_PlayChannel(-1, c, 0);
    if (ch < 0) return;
    Mix_Volume(ch, mixVolume(volume));
    if (volume > 0.0f) output_.ducker.hold(clip->duration());
}

void SdlMixerAudio::setSourceVolume(std::uint64_t source, float volume) {
    if (const int ch = channelOf(source); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlMixerAudio::setGlobalVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_MasterVolume(mixVolume(volume_));
}

void SdlMixerAudio::setSuspended(bool suspended) {
    // A second suspend would clear the list and find nothing left playing, so the paused channels
    // would never resume.
    if (suspended == suspended_) return;
    suspended_ = suspended;
    if (suspended) {
        // Only what is playing now; channels the game paused stay paused after.
        suspendedChannels_.clear();
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_Playing(ch) && !Mix_Paused(ch)) {
                Mix_Pause(ch);
                suspendedChannels_.push_back(ch);
            }
    } else {
        for (int ch : suspendedChannels_) Mix_Resume(ch);
        suspendedChannels_.clear();
    }
}

}  // namespace dj
