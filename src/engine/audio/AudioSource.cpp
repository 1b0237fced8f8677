/*
 * Drives one backend voice on behalf of a scene object. The voice is created by the first play()
 * that passes its checks, registered with the audio system at that moment, and kept through stops
 * and disables until onDestroy(). Fields reach the backend as a VoiceParams built by params(),
 * once when play() starts and again on each sync(). Calls that need a voice do nothing, or report
 * a stopped source, until there is one.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"

namespace engine {

Audio* AudioSource::audio() const { return world().service<Audio>(); }

void AudioSource::awake() {
  // A clip set before awake wins over the path from the scene.
  if (clip_ || clipPath.empty()) return;
  if (Audio* a = audio()) clip_ = a->loadClip(clipPath);
}

void AudioSource::onEnable() {
  if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
  Audio* a = audio();
  if (!a) return;
  a->removeSource(*this);
  if (voice_) a->backend().destroyVoice(voice_);
  voice_ = 0;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  // The voice still holds the old clip, so it is stopped before the new one is stored. Setting the
  // same clip again leaves it playing.
  if (clip_ != clip && isPlaying()) stop();
  clip_ = std::move(clip);
}

bool AudioSource::setClip(const std::string& path) {
  Audio* a = audio();
  if (!a) {
    log::error("AudioSource : \n\"{}\" has no audio system to load \"{}\"", object().name(), path);
    return false;
  }
  clipPath = path;
  setClip(a->loadClip(path));
  return clip_ != nullptr;
}

void AudioSource::play() {
  Audio* a = audio();
  if (!a) {
    log::error("AudioSource : \n\"{}\" cannot play: no audio system is running", object().name());
    return;
  }
  if (!clip_) {
    log::warn("AudioSource : \n\"{}\" has no clip to play", object().name());
    return;
  }
  if (!object().activeInHierarchy()) {
    log::warn("AudioSource : \n\"{}\" cannot play while its object is inactive", object().name());
    return;
  }
  // Voice and registration are made together, so playing again does not add the source twice.
  if (!voice_) {
    voice_ = a->backend().createVoice();
    if (!voice_) return;
    a->addSource(*this);
  }
  // Computed now, so the sound starts with its proper gain and position and does not wait for the
  // next sync().
  const VoiceParams p = params(*a);
  gain_ = p.gain;
  a->backend().play(voice_, clip_, p, 0);
}

void AudioSource::stop() {
  if (Audio* a = audio(); a && voice_) a->backend().stop(voice_);
}

void AudioSource::pause() {
  if (Audio* a = audio(); a && voice_) a->backend().pause(voice_);
}

void AudioSource::unPause() {
  if (Audio* a = audio(); a && voice_) a->backend().resume(voice_);
}

bool AudioSource::isPlaying() const {
  Audio* a = voice_ ? audio() : nullptr;
  return a && a->backend().state(voice_) == VoiceState::Playing;
}

bool AudioSource::isPaused() const {
  Audio* a = voice_ ? audio() : nullptr;
  return a && a->backend().state(voice_) == VoiceState::Paused;
}

double AudioSource::time() const {
  Audio* a = voice_ ? audio() : nullptr;
  return a ? a->backend().time(voice_) : 0;
}

void AudioSource::setTime(double seconds) {
  if (Audio* a = audio(); a && voice_) a->backend().setTime(voice_, seconds);
}

VoiceParams AudioSource::params(const Audio& audio) const {
  VoiceParams p;
  p.spatial = spatialBlend >= 0.5f;
  p.position = transform().position();
  float distance = 1;
  if (p.spatial) distance = glm::length(p.position - audio.listenerPosition());
  // With volume 0.5, a group gain of 1 and a logarithmic 3D source 4 units away (minimum 1,
  // maximum 500), the gain is 0.5 × 1 × 1/4 = 0.125.
  p.gain = std::clamp(volume, 0.0f, 1.0f) * audio.mixer().groupGain(output) *
           (p.spatial ? distanceGain(rolloffMode, distance, minDistance, maxDistance) : 1.0f);
  p.pitch = std::clamp(pitch, 0.01f, 10.0f);
  p.loop = loop;
  return p;
}

void AudioSource::sync(Audio& audio) {
  if (!voice_) return;
  const VoiceParams p = params(audio);
  gain_ = p.gain;
  audio.backend().update(voice_, p);
}

}  // namespace engine
