/*
 * Lets level props ask for sound without first checking whether the game has any. A missing
 * manager, source or clip turns a request into silence. Props create their source once, then start
 * it through the play overloads, while named sounds go through the sound manager instead.
 */
#include "zorvik/level/LevelAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/SceneObject.h"
#include "zorvik/core/Game_Manager.h"

namespace level_audio {

const SoundManagerClass::Clips* clips() {
  Game_Manager* gm = Game_Manager::existing();
  return gm && gm->SoundManager ? &gm->SoundManager->clips : nullptr;
}

engine::AudioSource& addPositionalSource(engine::SceneObject& object,
                                         std::shared_ptr<const engine::AudioClip> clip, float volume,
                                         float maxDistance, bool loop) {
  auto& source = object.addComponent<engine::AudioSource>();
  source.output = SoundManagerClass::sfxGroup;
  source.playOnAwake = false;
  source.loop = loop;
  source.volume = volume;
  source.spatialBlend = 1;
  source.rolloffMode = engine::RolloffMode::Custom;
  source.minDistance = 1;
  source.maxDistance = maxDistance;
  // Without a clip the source stays silent until the play overload that takes one supplies it.
  if (clip) source.setClip(std::move(clip));
  return source;
}

void play(const engine::ComponentHandle<engine::AudioSource>& source) {
  if (source && source->clip() && source->object().activeInHierarchy()) source->play();
}

void play(const engine::ComponentHandle<engine::AudioSource>& source,
          std::shared_ptr<const engine::AudioClip> clip) {
  if (!source || !clip) return;
  // The clip is set even if the object is inactive; only the start is skipped, so a later
  // play(source) uses this clip.
  source->setClip(std::move(clip));
  play(source);
}

void playNamed(const char* clipName, float volume) {
  Game_Manager* gm = Game_Manager::existing();
  if (gm && gm->SoundManager) gm->SoundManager->PlaySound(clipName, volume);
}

}  // namespace level_audio
