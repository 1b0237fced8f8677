/*
 * Compares the name of each entering object with triggerName and lets just the first match
 * through.
 */
#include "zorvik/camera/activate_followCameraPoint_onTriggerEnter.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "zorvik/camera/followCameraPoint.h"

void activate_followCameraPoint_onTriggerEnter::describe(
    engine::ComponentTypeBuilder<activate_followCameraPoint_onTriggerEnter>& type) {
  type.field("_FCP", &activate_followCameraPoint_onTriggerEnter::_FCP)
      .field("triggerName", &activate_followCameraPoint_onTriggerEnter::triggerName);
}

void activate_followCameraPoint_onTriggerEnter::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || other.object().name() != triggerName || _triggered) return;
  // The object lives on for half a second, so this flag keeps a second entry in that time from
  // acting again. An empty _FCP uses up the trigger as well.
  _triggered = true;
  engine::log::info("activate_followCameraPoint_onTriggerEnter : \nTriggered by : {}", triggerName);
  if (_FCP) _FCP->setEnabled(true);
  world().destroy(object(), 0.5);
}
