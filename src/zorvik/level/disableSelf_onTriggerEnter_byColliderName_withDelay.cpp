/*
 * A matching trigger entry schedules disableSelf by name, and that call switches off the whole
 * object, not just this component. Entries while the component is inactive or disabled are
 * ignored.
 */
#include "zorvik/level/disableSelf_onTriggerEnter_byColliderName_withDelay.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"

void disableSelf_onTriggerEnter_byColliderName_withDelay::describe(
    engine::ComponentTypeBuilder<disableSelf_onTriggerEnter_byColliderName_withDelay>& type) {
  type.field("colliderName", &disableSelf_onTriggerEnter_byColliderName_withDelay::colliderName)
      .field("startDelay", &disableSelf_onTriggerEnter_byColliderName_withDelay::startDelay)
      .method("disableSelf", &disableSelf_onTriggerEnter_byColliderName_withDelay::disableSelf);
}

void disableSelf_onTriggerEnter_byColliderName_withDelay::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || other.object().name() != colliderName) return;
  // The string must match the name registered in describe; it is not checked at compile time.
  invoke("disableSelf", startDelay);
}

void disableSelf_onTriggerEnter_byColliderName_withDelay::disableSelf() { object().setActive(false); }
