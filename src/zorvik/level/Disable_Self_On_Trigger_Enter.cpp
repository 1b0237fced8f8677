/*
 * Deactivates the object it sits on when a collider enters, without checking which.
 */
#include "zorvik/level/Disable_Self_On_Trigger_Enter.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"

// Nothing is configurable, so no fields are registered.
void Disable_Self_On_Trigger_Enter::describe(
    engine::ComponentTypeBuilder<Disable_Self_On_Trigger_Enter>& type) {
  (void)type;
}

void Disable_Self_On_Trigger_Enter::onTriggerEnter(engine::Collider&) {
  if (isActiveAndEnabled()) object().setActive(false);
}
