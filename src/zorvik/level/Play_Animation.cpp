/*
 * Looks up the animator and fires one trigger on it.
 */
#include "zorvik/level/Play_Animation.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"

void Play_Animation::describe(engine::ComponentTypeBuilder<Play_Animation>& type) {
  type.field("Trigger_Name", &Play_Animation::Trigger_Name);
}

void Play_Animation::start() {
  _Animator = object().getComponent<engine::Animator>();
  // Without an animator the object is only reported by name, and nothing is triggered.
  if (!_Animator) {
    engine::log::warn("Play_Animation : \n{} has no Animator", object().name());
    return;
  }
  _Animator->setTrigger(Trigger_Name);
}
