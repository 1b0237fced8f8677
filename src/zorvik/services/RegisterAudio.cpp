#include "zorvik/services/RegisterAudio.h"

#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "zorvik/services/SoundManagerClass.h"

namespace {

struct NameFragment {
  std::string_view fragment;
  SoundManagerClass::Clip SoundManagerClass::Clips::*clip;
};
using Clips = SoundManagerClass::Clips;
constexpr NameFragment kFragments[] = {
    {"chapter_1_SFX", &Clips::chapter1Sfx},        {"chapter_2_SFX", &Clips::chapter2Sfx},
    {"chapter_3_SFX", &Clips::chapter3Sfx},        {"chapter_4_SFX", &Clips::chapter4Sfx},
    {"chapter_5_SFX", &Clips::chapter5Sfx},        {"volcano_SFX", &Clips::VolcanoSfxClip},
    {"eggSpawn_particles", &Clips::eggSpawn_Clip},
};

}  // namespace

void RegisterAudio::describe(engine::ComponentTypeBuilder<RegisterAudio>& type) {
  type.field("_audioSource", &RegisterAudio::_audioSource);
}

void RegisterAudio::awake() {
  if (!_audioSource) _audioSource = object().getComponent<engine::AudioSource>();
  if (!_audioSource)
    engine::log::error("RegisterAudio : \nError : can't find autio source ({})", object().name());
}

void RegisterAudio::start() {
  if (!_audioSource) return;
  SoundManagerClass* sounds = world().service<SoundManagerClass>();
  if (!sounds) {
    // A world without sound (a level tool run) has no manager to ask, and nothing to hear.
    if (world().service<engine::Audio>())
      engine::log::error("RegisterAudio : \nno sound manager is running; \"{}\" keeps its own clip",
                         object().name());
    return;
  }
  const SoundManagerClass::Clip* chosen = nullptr;
  for (const auto& f : kFragments)  // a later match overrides an earlier one
    if (object().name().find(f.fragment) != std::string::npos) chosen = &(sounds->clips.*f.clip);
  // A name the table does not know keeps the clip the scene gave it.
  if (chosen) _audioSource->setClip(*chosen);
  _audioSource->output = SoundManagerClass::sfxGroup;
  if (_audioSource->playOnAwake) {
    _audioSource->stop();
    _audioSource->play();
  }
}
