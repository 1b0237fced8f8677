#include "zorvik/level/Fire_The_Egg_V2.h"

#include "engine/input/Input.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/RigidBody.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/Level_Controller.h"

void Fire_The_Egg_V2::describe(engine::ComponentTypeBuilder<Fire_The_Egg_V2>& type) {
  type.field("Bowl_Name", &Fire_The_Egg_V2::Bowl_Name)
      .field("verticalForce", &Fire_The_Egg_V2::verticalForce)
      .field("_audioSwitch", &Fire_The_Egg_V2::_audioSwitch);
}

void Fire_The_Egg_V2::update() {
  Level_Controller* level = Level_Controller::Instance();
  if (!level) return;
  Active_Bowl_GameObject = level->Active_Bowl_GameObject;
  if (!Active_Bowl_GameObject || Active_Bowl_GameObject.get() != &object()) return;
  const engine::Input* input = world().service<engine::Input>();
  Game_Manager* gm = Game_Manager::existing();
  if (!input) return;
  if (input->getMouseButtonDown(0)) Raycast_Object_Hit = gm && gm->IsPointerOverUIObject();
  if (input->getMouseButtonUp(0) && level->The_Egg_Clone && !Raycast_Object_Hit &&
      !(gm && gm->IsPointerOverUIObject()) && Level_Controller::_The_Egg_Manager.canFire())
    toss();
}

void Fire_The_Egg_V2::toss() {
  Level_Controller* level = Level_Controller::Instance();
  if (!level || !level->The_Egg_Clone) return;
  engine::RigidBody& egg = *level->The_Egg_Clone;
  egg.object().setParent(nullptr, true);
  Level_Controller::_The_Egg_Manager.Disable_Firing();
  level->Set_The_Egg_Active();
  egg.addForce({0, verticalForce, 0}, engine::ForceMode::Force);
}
