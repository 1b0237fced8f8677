/*
 * Switches on a configured rotator when the named collider enters, so a rotator that starts out
 * disabled can wait for its cue.
 */
#include "zorvik/level/Enable_Circle_Rotator_On_Trigger_Enter.h"

#include "engine/object/SceneObject.h"
#include "zorvik/level/LevelNames.h"

void Enable_Circle_Rotator_On_Trigger_Enter::describe(
    engine::ComponentTypeBuilder<Enable_Circle_Rotator_On_Trigger_Enter>& type) {
  type.field("_Circle_Rotator", &Enable_Circle_Rotator_On_Trigger_Enter::_Circle_Rotator)
      .field("_ColliderName", &Enable_Circle_Rotator_On_Trigger_Enter::_ColliderName);
}

void Enable_Circle_Rotator_On_Trigger_Enter::onTriggerEnter(engine::Collider& other) {
  // An empty handle or another name leaves the rotator as it was.
  if (isActiveAndEnabled() && _Circle_Rotator && level_names::isNamed(other, _ColliderName))
    _Circle_Rotator->setEnabled(true);
}
