/*
 * Switches on a configured motion controller when the named collider enters, so that a motion
 * which starts out disabled begins on cue.
 */
#include "zorvik/level/Enable_Circular_Motion_Controller_On_Trigger_Enter.h"

#include "engine/object/SceneObject.h"
#include "zorvik/level/LevelNames.h"

void Enable_Circular_Motion_Controller_On_Trigger_Enter::describe(
    engine::ComponentTypeBuilder<Enable_Circular_Motion_Controller_On_Trigger_Enter>& type) {
  type.field("_Circular_Motion_Controller",
             &Enable_Circular_Motion_Controller_On_Trigger_Enter::_Circular_Motion_Controller)
      .field("_ColliderName", &Enable_Circular_Motion_Controller_On_Trigger_Enter::_ColliderName);
}

void Enable_Circular_Motion_Controller_On_Trigger_Enter::onTriggerEnter(engine::Collider& other) {
  // The three conditions must hold together; nothing here disables the controller again when the
  // collider leaves.
  if (isActiveAndEnabled() && _Circular_Motion_Controller && level_names::isNamed(other, _ColliderName))
    _Circular_Motion_Controller->setEnabled(true);
}
