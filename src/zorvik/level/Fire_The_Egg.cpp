/*
 * Turns a tap into an upward toss while this launcher's bowl is the active one. start() reads the
 * bowl number from the names above it, and update() compares that with the level's number.
 */
#include "zorvik/level/Fire_The_Egg.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/EggLaunch.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/Level_Controller.h"

void Fire_The_Egg::describe(engine::ComponentTypeBuilder<Fire_The_Egg>& type) {
  type.field("Bowl_Name", &Fire_The_Egg::Bowl_Name).field("verticalForce", &Fire_The_Egg::verticalForce);
}

void Fire_The_Egg::start() {
  engine::SceneObject* owner = object().parent();
  // Directly under "Bowl_7" the number is 7; with a cylinder in between, this extra step up gives
  // 7 too.
  if (owner && owner->name() == level_names::kCylinder) owner = owner->parent();
  auto n = owner ? level_names::bowlNumberOf(owner->name()) : std::nullopt;
  if (!n) engine::log::error("Fire_The_Egg : \nits bowl is not named \"Bowl_\" and a number");
  Local_Bowl_Number = n.value_or(0);
}

void Fire_The_Egg::update() {
  Level_Controller* level = Level_Controller::Instance();
  // Runs before the level and bowl tests, so gestures are processed even while another bowl is
  // active.
  _gesture.latch(world().service<engine::Input>(), Game_Manager::existing());
  const bool tap = _gesture.takeLaunch(Raycast_Object_Hit, level);
  if (!level) return;
  Active_Bowl_Number = level->Active_Bowl_Number;
  if (Local_Bowl_Number == Active_Bowl_Number && tap) egg_launch::toss(*level, verticalForce);
}
