#pragma once
// The level props' own sound sources: positional, on the effects group, started by code.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/object/Handle.h"
#include "zorvik/services/SoundManagerClass.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace level_audio {

// The manager's clips; nullptr when the game runs without sound.
const SoundManagerClass::Clips* clips();
// Adds a fully 3D source (no Doppler, custom roll-off from 1 to maxDistance) that does not
// play on wake.
engine::AudioSource& addPositionalSource(engine::SceneObject& object,
                                         std::shared_ptr<const engine::AudioClip> clip, float volume,
                                         float maxDistance, bool loop);
// Plays from the beginning when the source and a clip exist (silence otherwise, not a fault).
void play(const engine::ComponentHandle<engine::AudioSource>& source);
void play(const engine::ComponentHandle<engine::AudioSource>& source,
          std::shared_ptr<const engine::AudioClip> clip);
// A named one-shot through the sound manager, when there is one.
void playNamed(const char* clipName, float volume = 1);

}  // namespace level_audio
