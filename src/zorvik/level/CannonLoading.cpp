/*
 * Loads and fires the level's live egg for a cannon. Loading parents the egg to the cannon body
 * with no offset or turn of its own, and shooting detaches it and pushes it along its own axis.
 * The push therefore follows the barrel only if loading came first.
 */
#include "zorvik/level/CannonLoading.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "zorvik/level/Level_Controller.h"

namespace cannon_loading {

bool centerEgg(engine::SceneObject& body, engine::SceneObject* cameraPoint, float cameraLerpTime) {
  Level_Controller* level = Level_Controller::Instance();
  if (!level) return false;
  // Loading again into the same body leaves the camera target and its lerp time as they are.
  if (level->Active_Bowl_GameObject.get() != &body) {
    level->Update_Active_Bowl_And_CameraPoint(&body, cameraPoint);
    level->PlayCamera_LerpTime = cameraLerpTime;
    level->Update_Camera_Location();
  }
  if (!level->The_Egg_Clone) return false;
  level->Set_The_Egg_Passive();
  engine::SceneObject& egg = level->The_Egg_Clone->object();
  // Parent first, because the zero offset and identity rotation below are measured in the body's
  // frame.
  egg.setParent(&body, false);
  egg.transform().setLocalPosition({0, 0, 0});
  egg.transform().setLocalRotation({1, 0, 0, 0});
  Level_Controller::_The_Egg_Manager.Enable_Firing();
  level->Just_Spawned = false;
  return true;
}

bool shoot(float force, bool gravityOnEgg) {
  Level_Controller* level = Level_Controller::Instance();
  if (!level || !level->The_Egg_Clone) return false;
  engine::RigidBody& egg = *level->The_Egg_Clone;
  engine::log::info("Cannon : \nfiring the egg along the barrel");
  // Detached before it turns active, so that the body's further turning no longer carries the egg.
  egg.object().setParent(nullptr, true);
  Level_Controller::_The_Egg_Manager.Disable_Firing();
  level->Set_The_Egg_Active();
  egg.setUseGravity(gravityOnEgg);
  // The loaded egg carries the barrel's orientation, so its own +Y is the barrel.
  egg.addRelativeForce({0, force, 0}, engine::ForceMode::Force);
  return true;
}

}  // namespace cannon_loading
