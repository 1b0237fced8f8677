/*
 * Tracks the presence of one named collider from its enter and exit events, so readers can check a
 * flag at a time of their choosing.
 */
#include "zorvik/level/Detect_On_Trigger_Stay.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"

void Detect_On_Trigger_Stay::describe(engine::ComponentTypeBuilder<Detect_On_Trigger_Stay>& type) {
  type.field("Value", &Detect_On_Trigger_Stay::Value)
      .field("OtherColliderName", &Detect_On_Trigger_Stay::OtherColliderName)
      .field("onTriggerEnterFlag", &Detect_On_Trigger_Stay::onTriggerEnterFlag);
}

void Detect_On_Trigger_Stay::onTriggerEnter(engine::Collider& other) {
  if (isActiveAndEnabled() && other.object().name() == OtherColliderName) Value = true;
}

// Value is a flag, not a count: one matching exit clears it.
void Detect_On_Trigger_Stay::onTriggerExit(engine::Collider& other) {
  if (isActiveAndEnabled() && other.object().name() == OtherColliderName) Value = false;
}
