/*
 * Enables a configured collider when something enters this trigger, without looking at what it is.
 */
#include "zorvik/level/Enable_Collider_On_Trigger_Enter.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"

void Enable_Collider_On_Trigger_Enter::describe(
    engine::ComponentTypeBuilder<Enable_Collider_On_Trigger_Enter>& type) {
  type.field("ColliderToEnable", &Enable_Collider_On_Trigger_Enter::ColliderToEnable);
}

void Enable_Collider_On_Trigger_Enter::onTriggerEnter(engine::Collider&) {
  // Entering again repeats the call, and nothing here disables the collider afterwards.
  if (isActiveAndEnabled() && ColliderToEnable) ColliderToEnable->setEnabled(true);
}
