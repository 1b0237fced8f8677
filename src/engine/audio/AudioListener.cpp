/*
 * Makes a listener the audio service's current one when enabled and withdraws it when disabled,
 * doing nothing without that service.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/object/World.h"

namespace engine {

void AudioListener::onEnable() {
  if (auto* audio = world().service<Audio>()) audio->setListener(this);
}

void AudioListener::onDisable() {
  if (auto* audio = world().service<Audio>()) audio->clearListener(this);
}

}  // namespace engine
