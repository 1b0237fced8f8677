#pragma once
// Plays a named effect when the player's egg enters this trigger, after an optional delay.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

class PlayAudio_OnTriggerEnter : public engine::Component {
  ZK_COMPONENT(PlayAudio_OnTriggerEnter)

 public:
  std::string _clipName;                            // a named effect of the sound manager
  std::string otherTriggerName = "The_Egg(Clone)";  // who must enter
  float timeOutBeforeStart = 0;                     // game seconds before the sound

  static void describe(engine::ComponentTypeBuilder<PlayAudio_OnTriggerEnter>& type);

  void onTriggerEnter(engine::Collider& other) override;
};
