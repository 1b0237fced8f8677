/*
 * Compares the entering object's name with triggerName and, on a match, enables the linked
 * Follow_Path and schedules this whole object for removal.
 */
#include "zorvik/level/activate_followPath_onTriggerEnter.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "zorvik/level/Follow_Path.h"

void activate_followPath_onTriggerEnter::describe(
    engine::ComponentTypeBuilder<activate_followPath_onTriggerEnter>& type) {
  type.field("_FP", &activate_followPath_onTriggerEnter::_FP)
      .field("triggerName", &activate_followPath_onTriggerEnter::triggerName);
}

void activate_followPath_onTriggerEnter::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || other.object().name() != triggerName) return;
  engine::log::info("activate_followPath_onTriggerEnter : \nTriggered by : {}", triggerName);
  // Another matching entry within the half second merely enables the path again.
  if (_FP) _FP->setEnabled(true);
  world().destroy(object(), 0.5);
}
