/*
 * Drops the egg out of the active bowl on a tap, with update() reading the mouse and doubleFlip()
 * doing the movement. A tap counts when neither its press nor its release is over the UI and
 * firing is allowed. Each turn closes a fixed share of the remaining angle, so it slows down
 * towards its target.
 */
#include "zorvik/level/Flip_And_Release.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/FlipRelease.h"
#include "zorvik/level/FlipTurn.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/Level_Controller.h"

void Flip_And_Release::describe(engine::ComponentTypeBuilder<Flip_And_Release>& type) {
  type.field("facingDown_gameObject", &Flip_And_Release::facingDown_gameObject);
}

void Flip_And_Release::start() {
  Start_Rotation = transform().rotation();
  engine::SceneObject* parent = object().parent();
  // A missing parent or a name without a number gives 0.
  Local_Bowl_Number = parent ? level_names::bowlNumberOf(parent->name()).value_or(0) : 0;
}

void Flip_And_Release::update() {
  Level_Controller* level = Level_Controller::Instance();
  if (!level || level->Active_Bowl_Number != Local_Bowl_Number) return;
  const engine::Input* input = world().service<engine::Input>();
  if (!input) return;
  Game_Manager* gm = Game_Manager::existing();
  // The press result is kept until the button goes up, so a tap that begins on a button and slides
  // off it does not drop the egg.
  if (input->getMouseButtonDown(0)) Raycast_Object_Hit = gm && gm->UI_Object_Detection();
  if (input->getMouseButtonUp(0) && !Raycast_Object_Hit && !(gm && gm->UI_Object_Detection()) &&
      Level_Controller::_The_Egg_Manager.canFire()) {
    Bowl_Flipped = true;
    Level_Controller::_The_Egg_Manager.Disable_Firing();
    startRoutine(doubleFlip());
  }
}

engine::Routine Flip_And_Release::doubleFlip() {
  // Guards the rotation against a second routine while one is still turning the bowl.
  if (_isDoubleFlipRunning) co_return;
  _isDoubleFlipRunning = true;
  const engine::Quat down =
      facingDown_gameObject ? facingDown_gameObject->transform().rotation() : Start_Rotation;
  // After ten frames about 3 % of the turn is left (0.7 to the power of 10).
  co_await flip_turn::approach(object().handle(), down, 0.3f, 0.3);
  engine::log::info("Flip_And_Release : \nFlipping down...");
  // Released only after the tipping has ended, so the egg leaves a bowl that is already turned
  // over.
  flip_release::releaseEgg();
  co_await engine::WaitSeconds{0.3};
  // A gentler share than on the way down: ten frames leave about 11 % (0.8 to the power of 10).
  co_await flip_turn::approach(object().handle(), Start_Rotation, 0.2f, 1.0);
  engine::log::info("Flip_And_Release : \nFlipping up...");
  _isDoubleFlipRunning = false;
}
