/*
 * Turns an egg's entry into a load request to the linked cannon; other colliders are ignored, and
 * so is an egg when no cannon is linked.
 */
#include "zorvik/level/Load_Cannon_2_On_Trigger_Enter.h"

#include "engine/physics/Collider.h"
#include "zorvik/level/Cannon_2_Controller.h"
#include "zorvik/level/LevelNames.h"

void Load_Cannon_2_On_Trigger_Enter::describe(
    engine::ComponentTypeBuilder<Load_Cannon_2_On_Trigger_Enter>& type) {
  type.field("_Cannon_2_Controller", &Load_Cannon_2_On_Trigger_Enter::_Cannon_2_Controller);
}

void Load_Cannon_2_On_Trigger_Enter::onTriggerEnter(engine::Collider& other) {
  if (!level_names::isEgg(other) || !_Cannon_2_Controller) return;
  _Cannon_2_Controller->Load_Cannon();
}
