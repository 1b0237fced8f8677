/*
 * A matching trigger entry schedules EnableObject by name, which then activates the linked object.
 * The trigger has to be active and enabled at the moment of entry.
 */
#include "zorvik/level/enableObject_onTriggerEnter_byColliderName_withDelay.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"

void enableObject_onTriggerEnter_byColliderName_withDelay::describe(
    engine::ComponentTypeBuilder<enableObject_onTriggerEnter_byColliderName_withDelay>& type) {
  type.field("colliderName", &enableObject_onTriggerEnter_byColliderName_withDelay::colliderName)
      .field("objectToEnable", &enableObject_onTriggerEnter_byColliderName_withDelay::objectToEnable)
      .field("startDelay", &enableObject_onTriggerEnter_byColliderName_withDelay::startDelay)
      .method("EnableObject", &enableObject_onTriggerEnter_byColliderName_withDelay::EnableObject);
}

void enableObject_onTriggerEnter_byColliderName_withDelay::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || other.object().name() != colliderName) return;
  // The string must match the name registered in describe, as the compiler does not check it.
  invoke("EnableObject", startDelay);
}

void enableObject_onTriggerEnter_byColliderName_withDelay::EnableObject() {
  // The handle is tested at the end of the delay, since the target may have gone meanwhile.
  if (objectToEnable) objectToEnable->setActive(true);
}
