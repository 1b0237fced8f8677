/*
 * Tips a bowl over when an egg leaves its activation region and brings it back, using two
 * coroutines started from update(). The launch is found by comparing the egg manager's canFire()
 * with its value from the frame before. fullFlip() does the whole trip, while flipToNormal()
 * replaces it when this bowl becomes the active one halfway. The two running flags are shared
 * between update() and both routines, and keep one flip from starting on top of another.
 */
#include "zorvik/level/Flip_And_Catch.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "zorvik/level/Detect_On_Trigger_Stay.h"
#include "zorvik/level/FlipTurn.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/Level_Controller.h"

void Flip_And_Catch::describe(engine::ComponentTypeBuilder<Flip_And_Catch>& type) {
  using F = Flip_And_Catch;
  type.field("Facing_Down_GameObject", &F::Facing_Down_GameObject)
      .field("Activation_Region", &F::Activation_Region)
      .field("lerpTime_Between_Rotations_In_Seconds", &F::lerpTime_Between_Rotations_In_Seconds)
      .field("Activation_BowlCount", &F::Activation_BowlCount);
}

void Flip_And_Catch::start() {
  // Taken before any flip, because both routines turn back to this rotation.
  Start_Rotation = transform().rotation();
  if (Activation_Region) _Detect_On_Trigger_Stay = Activation_Region->getComponent<Detect_On_Trigger_Stay>();
  engine::SceneObject* parent = object().parent();
  // Under a parent named kCylinder the bowl number is read from the grandparent's name. With no
  // such object, or no number in its name, the result is 0.
  engine::SceneObject* named = parent && parent->name() == level_names::kCylinder ? parent->parent() : parent;
  Local_Bowl_Number = named ? level_names::bowlNumberOf(named->name()).value_or(0) : 0;
  previous_firingState = Level_Controller::_The_Egg_Manager.canFire();
}

void Flip_And_Catch::update() {
  Level_Controller* level = Level_Controller::Instance();
  if (!level) return;
  Active_Bowl_GameObject = level->Active_Bowl_GameObject;
  const bool canFire = Level_Controller::_The_Egg_Manager.canFire();
  const bool eggInside = _Detect_On_Trigger_Stay && _Detect_On_Trigger_Stay->Value;
  // A launch is the change from allowed to not allowed, so firing that was already off does not
  // count.
  if (eggInside && !canFire && !level->Just_Spawned && previous_firingState && !_isFullFlipStarted)
    _fullFlip = startRoutine(fullFlip());
  previous_firingState = canFire;
  if (level->Active_Bowl_Number == Local_Bowl_Number && _isFullFlipStarted && !_isFlipToNormalRunning) {
    // The full flip has to stop first, or two routines would turn the same object in opposite
    // directions.
    if (_fullFlip.running()) stopRoutine(_fullFlip);
    startRoutine(flipToNormal());
  }
}

engine::Routine Flip_And_Catch::fullFlip() {
  _isFullFlipStarted = true;
  const engine::Quat down =
      Facing_Down_GameObject ? Facing_Down_GameObject->transform().rotation() : Start_Rotation;
  co_await flip_turn::turn(object().handle(), down, lerpTime_Between_Rotations_In_Seconds,
                           flip_turn::Blend::Nlerp, flip_turn::Clock::Frames);
  co_await engine::WaitSeconds{kPause};
  // Three times the tipping time: a field value of 0.4 would give 1.2 s for the way back.
  co_await flip_turn::turn(object().handle(), Start_Rotation, lerpTime_Between_Rotations_In_Seconds * 3,
                           flip_turn::Blend::Nlerp, flip_turn::Clock::Frames);
  _isFullFlipStarted = false;
}

engine::Routine Flip_And_Catch::flipToNormal() {
  _isFlipToNormalRunning = true;
  engine::log::info("Flip_And_Catch : \nflipping to normal");
  co_await flip_turn::turn(object().handle(), Start_Rotation, lerpTime_Between_Rotations_In_Seconds,
                           flip_turn::Blend::Nlerp, flip_turn::Clock::Frames);
  // A stopped fullFlip() never reaches its own reset, so the flag is cleared here to allow the
  // next flip.
  _isFullFlipStarted = false;
  _isFlipToNormalRunning = false;
}
