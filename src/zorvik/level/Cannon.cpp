/*
 * Takes the live egg into the barrel and shoots it out on a tap. Load_Cannon makes the body the
 * active bowl and centres the egg; from then on fixedUpdate finds this cannon active, aims it and
 * fires when a tap arrives and both animations are over. The running flags are only read here, so
 * the derived animations must set and clear them.
 */
#include "zorvik/level/Cannon.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/RigidBody.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/EggLaunch.h"
#include "zorvik/level/Level_Controller.h"

bool Cannon::centerEgg() {
  Level_Controller* level = Level_Controller::Instance();
  engine::SceneObject* body = object().parent();
  if (!level || !body) return false;
  // Skipped when the body is already the active bowl, so reloading doesn't restart the camera
  // move.
  if (level->Active_Bowl_GameObject.get() != body) {
    level->Update_Active_Bowl_And_CameraPoint(body, _CameraPoint.get());
    level->PlayCamera_LerpTime = _CameraLerpTime;
    level->Update_Camera_Location();
  }
  if (!level->The_Egg_Clone) return false;
  // Made passive before it is attached and centred, so that physics doesn't work against the
  // placement.
  level->Set_The_Egg_Passive();
  engine::SceneObject& egg = level->The_Egg_Clone->object();
  egg.setParent(body, false);
  egg.transform().setLocalPosition({0, 0, 0});
  // Lines the egg up with the body, which fire() relies on for its direction.
  egg.transform().setLocalRotation({1, 0, 0, 0});
  Level_Controller::_The_Egg_Manager.Enable_Firing();
  level->Just_Spawned = false;
  return true;
}

void Cannon::Load_Cannon() {
  if (centerEgg()) startRoutine(loadAnimation());
}

// Input is latched per frame and used in the physics step, as a frame may pass without one.
void Cannon::update() { _gesture.latch(world().service<engine::Input>(), Game_Manager::existing()); }

void Cannon::fixedUpdate() {
  Level_Controller* level = Level_Controller::Instance();
  // Read before the early returns, so the gesture is also processed while another bowl is active.
  const bool tap = _gesture.takeLaunch(Raycast_Object_Hit, level);
  if (!level) return;
  Active_Bowl_GameObject = level->Active_Bowl_GameObject;
  engine::SceneObject* body = object().parent();
  if (!body || Active_Bowl_GameObject.get() != body) return;
  aim(*body);
  if (tap && !_isRunning && !_isRunning_2) fire();
}

void Cannon::fire() {
  Level_Controller* level = Level_Controller::Instance();
  if (!level || !level->The_Egg_Clone) return;
  engine::log::info("Cannon : \nfiring the egg along the barrel");
  engine::RigidBody* egg = egg_launch::release(*level);
  // Set after the release, so the cannon's own gravity setting is the one that holds for the shot.
  egg->setUseGravity(GravityOnEgg);
  // The loaded egg carries the barrel's orientation, so its own +Y is the barrel.
  egg->addRelativeForce({0, FiringForce, 0}, engine::ForceMode::Force);
  startRoutine(fireAnimation());
}
