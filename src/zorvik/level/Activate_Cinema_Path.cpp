/*
 * A one-shot trigger: the first entry by an object whose name equals triggerName exactly enables
 * the path and schedules this object's destruction.
 */
#include "zorvik/level/Activate_Cinema_Path.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "zorvik/level/Follow_Cinema_Path.h"

void Activate_Cinema_Path::describe(engine::ComponentTypeBuilder<Activate_Cinema_Path>& type) {
  type.field("_Path", &Activate_Cinema_Path::_Path).field("triggerName", &Activate_Cinema_Path::triggerName);
}

void Activate_Cinema_Path::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || other.object().name() != triggerName || _triggered) return;
  // Set at once, since the object lives on for 0.5 seconds and another entry would otherwise
  // repeat the steps below.
  _triggered = true;
  engine::log::info("Activate_Cinema_Path : \nTriggered by : {}", triggerName);
  if (_Path) _Path->setEnabled(true);
  world().destroy(object(), 0.5);
}
