#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Ducker.h"

namespace dj::testing {

// Plays nothing, but keeps track of what a mixer would be sounding at each
// moment, on the clock it is given (a World's real time): each source's main
// clip from its start for its length (for ever when looping) unless paused or
// stopped, and each one-shot for its length. Like SdlMixerAudio, playing a
// source again restarts its voice, a clip of no length sounds nothing, and
// the music dips under the effects by the same Ducker, on that clock.
// Its clips need only their lengths.
class ListeningAudio : public AudioBackend {
  public:
    explicit ListeningAudio(std::function<double()> now) : now_(std::move(now)) {}

    void play(std::uint64_t source, const ClipPtr& clip, bool loop, float volume, AudioBus bus) override {
        voices_.erase(source);
        if (!clip || clip->duration() <= 0.0f) return;
        voices_[source] = {clip, loop, now_(), 0.0, false, volume, bus};
        if (bus == AudioBus::Effects && !loop) duckFor(clip->duration());
    }
    void pause(std::uint64_t source) override {
        auto it = voices_.find(source);
        if (it == voices_.end() || it->second.paused || !sounds(it->second)) return;
        it->second.paused = true;
        it->second.playedBeforePause = now_() - it->second.startedAt;
    }
    void resume(std::uint64_t source) override {
        auto it = voices_.find(source);
        if (it == voices_.end() || !it->second.paused) return;
        it->second.paused = false;
        it->second.startedAt = now_() - it->second.playedBeforePause;
    }
    void stop(std::uint64_t source) override { voices_.erase(source); }
    void playOneShot(std::uint64_t, const ClipPtr& clip, float volume) override {
        if (!clip || volume <= 0.0f) return;
        oneShots_.push_back({clip->name, now_() + clip->duration()});
        duckFor(clip->duration());
    }
    void setSourceVolume(std::uint64_t source, float volume) override {
        if (auto it = voices_.find(source); it != voices_.end()) it->second.volume = volume;
    }
    void setGlobalVolume(float volume) override { volume_ = volume; }
    float globalVolume() const override { return volume_; }
    bool audible() const override { return false; }

    // The names of the clips sounding now, main clips first.
    std::vector<std::string> sounding() const {
        std::vector<std::string> names;
        if (volume_ <= 0.0f) return names;
        for (const auto& [source, voice] : voices_)
            if (sounds(voice) && voice.volume > 0.0f) names.push_back(voice.clip->name);
        const double now = now_();
        for (const auto& shot : oneShots_)
            if (shot.endsAt > now) names.push_back(shot.clip);
        return names;
    }
    // The gain a mixer gives the main voice of `clip` now: its source's
    // volume, dipped under the effects when it is music (0 when it is silent).
    float gainOf(const std::string& clip) const {
        for (const auto& [source, voice] : voices_)
            if (voice.clip->name == clip && sounds(voice))
                return voice.volume * (voice.bus == AudioBus::Music ? duckGain() : 1.0f);
        return 0.0f;
    }
    // The music's dip now, as a gain.
    float duckGain() const {
        catchUp();
        return ducker_.gain();
    }

    // How many main voices are sounding `clip` now.
    int voicesOf(const std::string& clip) const {
        const auto list = sounding();
        return static_cast<int>(std::count(list.begin(), list.end(), clip)) - oneShotsOf(clip);
    }

  private:
    struct Voice {
        ClipPtr clip;
        bool loop = false;
        double startedAt = 0.0;
        double playedBeforePause = 0.0;
        bool paused = false;
        float volume = 1.0f;
        AudioBus bus = AudioBus::Effects;
    };
    struct OneShot {
        std::string clip;
        double endsAt = 0.0;
    };
    bool sounds(const Voice& v) const {
        return !v.paused && (v.loop || now_() - v.startedAt < static_cast<double>(v.clip->duration()));
    }
    // Brings the ducker's clock to now.
    void catchUp() const {
        const double now = now_();
        if (now > duckedAt_) ducker_.advance(now - duckedAt_);
        duckedAt_ = std::max(duckedAt_, now);
    }
    void duckFor(float seconds) {
        catchUp();
        ducker_.hold(seconds);
    }
    int oneShotsOf(const std::string& clip) const {
        int n = 0;
        for (const auto& shot : oneShots_) n += shot.endsAt > now_() && shot.clip == clip;
        return n;
    }

    std::function<double()> now_;
    std::map<std::uint64_t, Voice> voices_;
    std::vector<OneShot> oneShots_;
    float volume_ = 1.0f;
    mutable Ducker ducker_;
    mutable double duckedAt_ = 0.0;
};

}  // namespace dj::testing
