/*
 * Deactivates a configured object when a collider enters this trigger, whatever that collider is
 * called.
 */
#include "zorvik/level/Disable_Object_On_Trigger_Enter.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"

void Disable_Object_On_Trigger_Enter::describe(
    engine::ComponentTypeBuilder<Disable_Object_On_Trigger_Enter>& type) {
  type.field("objectToDisable", &Disable_Object_On_Trigger_Enter::objectToDisable);
}

void Disable_Object_On_Trigger_Enter::onTriggerEnter(engine::Collider&) {
  // An empty handle makes entering harmless, and nothing here reactivates the object.
  if (isActiveAndEnabled() && objectToDisable) objectToDisable->setActive(false);
}
