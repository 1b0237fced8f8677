/*
 * Binds the names used in scenes to the members of the two audio components. The names are data
 * that scenes depend on, so renaming a C++ member is harmless here while changing a string is not.
 */
#include "engine/audio/RegisterAudioComponents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void registerAudioComponents(ComponentRegistry& registry) {
  // "clip" is bound to the path, not to the loaded clip; awake() turns one into the other. A new
  // RolloffMode or MixerGroup value needs its own pair in these lists to have a name.
  registry.add<AudioSource>()
      .field("clip", &AudioSource::clipPath)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .enumField("rolloffMode", &AudioSource::rolloffMode,
                 {{"Logarithmic", RolloffMode::Logarithmic},
                  {"Linear", RolloffMode::Linear},
                  {"Custom", RolloffMode::Custom}})
      .enumField("output", &AudioSource::output,
                 {{"Master", MixerGroup::Master},
                  {"Music", MixerGroup::Music},
                  {"Effects", MixerGroup::Effects},
                  {"Menus", MixerGroup::Menus}})
      .method("Play", &AudioSource::play)
      .method("Stop", &AudioSource::stop)
      .method("Pause", &AudioSource::pause)
      .method("UnPause", &AudioSource::unPause);
  registry.add<AudioListener>();
}

}  // namespace engine
