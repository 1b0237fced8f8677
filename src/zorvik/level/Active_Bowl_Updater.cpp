/*
 * Passes the role of active bowl to this trigger's parent through the shared Level_Controller. The
 * bowl and camera are updated only when the bowl changes, while the egg is parented and re-armed
 * on every accepted entry.
 */
#include "zorvik/level/Active_Bowl_Updater.h"

#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/Level_Controller.h"

void Active_Bowl_Updater::describe(engine::ComponentTypeBuilder<Active_Bowl_Updater>& type) {
  type.field("_CameraPoint", &Active_Bowl_Updater::_CameraPoint)
      .field("_CameraLerpTime", &Active_Bowl_Updater::_CameraLerpTime);
}

void Active_Bowl_Updater::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !level_names::isEgg(other)) return;
  Level_Controller* level = Level_Controller::Instance();
  engine::SceneObject* bowl = object().parent();
  if (!level || !bowl) return;
  // Taken before the update below, so it records the bowl that was active when the egg came in.
  Active_Bowl_GameObject = level->Active_Bowl_GameObject;
  if (level->Active_Bowl_GameObject.get() != bowl) {
    level->Update_Active_Bowl_And_CameraPoint(bowl, _CameraPoint.get());
    level->PlayCamera_LerpTime = _CameraLerpTime;
    level->Update_Camera_Location();
  }
  // The egg handled here is the level's own The_Egg_Clone, not the collider that entered.
  if (level->The_Egg_Clone) {
    level->The_Egg_Clone->object().setParent(bowl, true);
    Level_Controller::_The_Egg_Manager.Enable_Firing();
    level->Just_Spawned = false;
  }
}
