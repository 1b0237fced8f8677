/*
 * Deactivates a configured object when the collider that enters belongs to an object with the
 * configured name.
 */
#include "zorvik/level/Disable_Object_On_Trigger_Enter_ByName.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"

void Disable_Object_On_Trigger_Enter_ByName::describe(
    engine::ComponentTypeBuilder<Disable_Object_On_Trigger_Enter_ByName>& type) {
  type.field("_ColliderName", &Disable_Object_On_Trigger_Enter_ByName::_ColliderName)
      .field("objectToDisable", &Disable_Object_On_Trigger_Enter_ByName::objectToDisable);
}

void Disable_Object_On_Trigger_Enter_ByName::onTriggerEnter(engine::Collider& other) {
  // The whole name has to match: "The_Egg" does not equal "The_Egg(Clone)".
  if (!isActiveAndEnabled() || other.object().name() != _ColliderName) return;
  if (objectToDisable) objectToDisable->setActive(false);
}
