#include "zorvik/level/Load_Cannon_1_On_Trigger_Enter.h"

#include "engine/physics/Collider.h"
#include "zorvik/level/Cannon_1_Controller.h"
#include "zorvik/level/LevelNames.h"

void Load_Cannon_1_On_Trigger_Enter::describe(
    engine::ComponentTypeBuilder<Load_Cannon_1_On_Trigger_Enter>& type) {
  type.field("_Cannon_1_Controller", &Load_Cannon_1_On_Trigger_Enter::_Cannon_1_Controller);
}

void Load_Cannon_1_On_Trigger_Enter::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !level_names::isEgg(other) || !_Cannon_1_Controller) return;
  // The egg being fired leaves through the mouth: it is not taken back in.
  if (_Cannon_1_Controller->_isRunning_2) return;
  _Cannon_1_Controller->Load_Cannon();
}
