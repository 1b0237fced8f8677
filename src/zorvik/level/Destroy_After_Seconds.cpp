/*
 * Schedules the destruction of its own object once, from start(), so the delay is read at that
 * moment.
 */
#include "zorvik/level/Destroy_After_Seconds.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"

void Destroy_After_Seconds::describe(engine::ComponentTypeBuilder<Destroy_After_Seconds>& type) {
  type.field("secondsToDestroy", &Destroy_After_Seconds::secondsToDestroy);
}

void Destroy_After_Seconds::start() {
  // A negative delay counts as 0.
  world().destroy(object(), secondsToDestroy > 0 ? secondsToDestroy : 0);
}
