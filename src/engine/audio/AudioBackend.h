#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace dj {

// What a voice is: music dips under the effects while they sound (see Ducker);
// every one-shot is an effect.
enum class AudioBus { Effects, Music };

// Where audio sources send their sound. One voice per source id plays its main
// clip; one-shots mix on top. The global volume scales everything. A backend
// that plays or models sound dips its music voices with a Ducker of the
// default settings, held for as long as each effect's clip (a looping effect
// voice, a bed of its own, holds nothing).
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void play(std::uint64_t source, const ClipPtr& clip, bool loop, float volume, AudioBus bus) = 0;
    virtual void pause(std::uint64_t source) = 0;
    virtual void resume(std::uint64_t source) = 0;
    virtual void stop(std::uint64_t source) = 0;
    virtual void playOneShot(std::uint64_t source, const ClipPtr& clip, float volume) = 0;
    virtual void setSourceVolume(std::uint64_t source, float volume) = 0;
    virtual void setGlobalVolume(float volume) = 0;
    virtual float globalVolume() const = 0;
    // Pauses or resumes all output, for a minimised window.
    virtual void setSuspended(bool /*suspended*/) {}
    // Whether anything played can be heard: a backend that plays nothing has
    // no use for the samples of clips, only for their lengths.
    virtual bool audible() const { return true; }
};

// Plays nothing and writes down what it was asked, for tests and machines
// without an audio device: the most recent kKept requests, so that a long
// run without a device keeps a small record.
class SilentAudio : public AudioBackend {
  public:
    struct Event {
        std::string action;  // "play", "pause", "resume", "stop", "oneshot"
        std::uint64_t source;
        std::string clip;
    };

    void play(std::uint64_t source, const ClipPtr& clip, bool, float, AudioBus) override {
        record("play", source, clip);
    }
    void pause(std::uint64_t source) override { record("pause", source, nullptr); }
    void resume(std::uint64_t source) override { record("resume", source, nullptr); }
    void stop(std::uint64_t source) override { record("stop", source, nullptr); }
    void playOneShot(std::uint64_t source, const ClipPtr& clip, float) override {
        record("oneshot", source, clip);
    }
    void setSourceVolume(std::uint64_t, float) override {}
    void setGlobalVolume(float volume) override { volume_ = volume; }
    float globalVolume() const override { return volume_; }
    bool audible() const override { return false; }

    static constexpr std::size_t kKept = 4096;

    const std::vector<Event>& events() const { return events_; }
    int count(const std::string& action) const {
        int n = 0;
        for (const auto& e : events_) n += e.action == action;
        return n;
    }
    void clear() { events_.clear(); }

  private:
    void record(const char* action, std::uint64_t source, const ClipPtr& clip) {
        if (events_.size() >= kKept) events_.erase(events_.begin(), events_.begin() + kKept / 2);
        events_.push_back({action, source, clip ? clip->name : std::string()});
    }
    std::vector<Event> events_;
    float volume_ = 1.0f;
};

}  // namespace dj
