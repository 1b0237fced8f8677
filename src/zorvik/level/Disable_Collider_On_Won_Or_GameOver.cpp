/*
 * Polls the level's state in update() and disables a configured collider once play has ended.
 */
#include "zorvik/level/Disable_Collider_On_Won_Or_GameOver.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "zorvik/level/Level_Controller.h"

void Disable_Collider_On_Won_Or_GameOver::describe(
    engine::ComponentTypeBuilder<Disable_Collider_On_Won_Or_GameOver>& type) {
  type.field("ColliderToDisable", &Disable_Collider_On_Won_Or_GameOver::ColliderToDisable);
}

void Disable_Collider_On_Won_Or_GameOver::update() {
  Level_Controller* level = Level_Controller::Instance();
  if (!level || !ColliderToDisable) return;
  // Repeats while the level stays ended, so a collider enabled again meanwhile is switched off at
  // the next update.
  if (level->isGameOver() || level->isGameWon()) ColliderToDisable->setEnabled(false);
}
