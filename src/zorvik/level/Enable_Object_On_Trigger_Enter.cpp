/*
 * Activates a configured object when something enters this trigger, without looking at what it is.
 */
#include "zorvik/level/Enable_Object_On_Trigger_Enter.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"

void Enable_Object_On_Trigger_Enter::describe(
    engine::ComponentTypeBuilder<Enable_Object_On_Trigger_Enter>& type) {
  type.field("objectToEnable", &Enable_Object_On_Trigger_Enter::objectToEnable);
}

void Enable_Object_On_Trigger_Enter::onTriggerEnter(engine::Collider&) {
  // An empty handle makes entering harmless, and leaving does not deactivate the object.
  if (isActiveAndEnabled() && objectToEnable) objectToEnable->setActive(true);
}
