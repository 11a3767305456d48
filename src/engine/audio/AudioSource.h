#pragma once

#include <cstdint>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace dj {

// Plays a clip, looping or once, and one-shot clips on top, through the World's
// audio backend.
class AudioSource : public Component {
  public:
    ClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    // Its main clip's bus: music dips while effects sound. One-shots are effects.
    AudioBus bus = AudioBus::Effects;

    void play();
    void pause();
    void stop();
    void playOneShot(const ClipPtr& oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;
    float volume() const { return volume_; }
    void setVolume(float volume);
    std::uint64_t id() const { return id_; }

  protected:
    void awake() override;
    void onDisable() override;
    void onEnable() override;
    // Its voice goes with it: a paused one would hold its mixer channel for good.
    void onDestroy() override;

  private:
    std::uint64_t id_ = 0;
    float volume_ = 1.0f;
    double startedAt_ = -1.0;  // real time the main clip started, while playing
    bool paused_ = false;
    bool pausedByDisable_ = false;
};

}  // namespace dj
