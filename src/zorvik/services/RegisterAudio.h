#pragma once
// Gives an ambient sound source in a scene its clip and the effects group, chosen by a
// fragment of its object's name ("chapter_3_SFX", "volcano_SFX", "eggSpawn_particles"),
// so scenes name the sound instead of carrying the clip.
#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

class RegisterAudio : public engine::Component {
  ZK_COMPONENT(RegisterAudio)

 public:
  engine::ComponentHandle<engine::AudioSource> _audioSource;

  static void describe(engine::ComponentTypeBuilder<RegisterAudio>& type);

  void awake() override;
  void start() override;
};
