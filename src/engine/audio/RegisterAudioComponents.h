#pragma once
#include "engine/object/ComponentRegistry.h"

namespace engine {

// AudioSource (clip, volume, pitch, loop, playOnAwake, spatialBlend, minDistance,
// maxDistance, rolloffMode, output; methods Play, Stop, Pause, UnPause) and AudioListener.
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace engine
