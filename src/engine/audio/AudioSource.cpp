/*
 * Drives one voice of the World's audio backend under an id taken in awake, and judges from the
 * clock alone whether the main clip still sounds. play stamps startedAt_, and stop sets it back to
 * -1, which the other methods read as not started.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/scene/World.h"

namespace dj {

namespace {
std::uint64_t nextSourceId = 1;
}

void AudioSource::awake() {
    id_ = nextSourceId++;
    if (playOnAwake) play();
}

void AudioSource::play() {
    if (!clip) return;
    world().audio().play(id_, clip, loop, volume_, bus);
    startedAt_ = world().clock().realTime;
    paused_ = false;
}

void AudioSource::pause() {
    if (startedAt_ < 0.0 || paused_) return;
    world().audio().pause(id_);
    paused_ = true;
}

void AudioSource::stop() {
    world().audio().stop(id_);
    startedAt_ = -1.0;
    paused_ = false;
}

void AudioSource::playOneShot(const ClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    world().audio().playOneShot(id_, oneShot, volume_ * volumeScale);
}

bool AudioSource::isPlaying() const {
    if (startedAt_ < 0.0 || paused_ || !clip) return false;
    return loop || world().clock().realTime - startedAt_ < clip->duration();
}

void AudioSource::setVolume(float volume) {
    volume_ = volume;
    // Id 0 means awake has not run yet; the volume is kept and goes out with play.
    if (id_) world().audio().setSourceVolume(id_, volume);
}

void AudioSource::onDisable() {
    if (startedAt_ >= 0.0 && !paused_) {
        world().audio().pause(id_);
        // Marks only a pause made here, so a source paused through pause() stays paused when
        // enabled again.
        pausedByDisable_ = true;
    }
}

void AudioSource::onEnable() {
    if (pausedByDisable_) {
        world().audio().resume(id_);
        pausedByDisable_ = false;
    }
}

void AudioSource::onDestroy() {
    if (startedAt_ >= 0.0) stop();
}

}  // namespace dj
