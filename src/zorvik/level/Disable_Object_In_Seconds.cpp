/*
 * Schedules Disable_Object from start() by its registered name, so the strings in describe() and
 * invoke() must change together.
 */
#include "zorvik/level/Disable_Object_In_Seconds.h"

#include "engine/object/SceneObject.h"

void Disable_Object_In_Seconds::describe(engine::ComponentTypeBuilder<Disable_Object_In_Seconds>& type) {
  type.field("Seconds", &Disable_Object_In_Seconds::Seconds)
      .method("Disable_Object", &Disable_Object_In_Seconds::Disable_Object);
}

// A negative Seconds counts as 0.
void Disable_Object_In_Seconds::start() { invoke("Disable_Object", Seconds > 0 ? Seconds : 0); }

void Disable_Object_In_Seconds::Disable_Object() { object().setActive(false); }
