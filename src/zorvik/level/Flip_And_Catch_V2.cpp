/*
 * Tips a bowl towards a falling egg and lets the outcome decide how fast it turns back. update()
 * looks for the frame in which canFire() goes from true to false with an egg in the region, then
 * starts fullFlip() and the sound. The routine polls the level controller to learn whether this
 * object has become the active bowl. All turning and waiting runs on fixed steps.
 */
#include "zorvik/level/Flip_And_Catch_V2.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "zorvik/level/Detect_On_Trigger_Stay.h"
#include "zorvik/level/FlipTurn.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/services/SoundManagerClass.h"

void Flip_And_Catch_V2::describe(engine::ComponentTypeBuilder<Flip_And_Catch_V2>& type) {
  using F = Flip_And_Catch_V2;
  type.field("Facing_Down_GameObject", &F::Facing_Down_GameObject)
      .field("Activation_Region", &F::Activation_Region)
      .field("lerpTime_Between_Rotations_In_Seconds", &F::lerpTime_Between_Rotations_In_Seconds)
      .field("_audioSwitch", &F::_audioSwitch);
}

void Flip_And_Catch_V2::start() {
  Start_Rotation = transform().rotation();
  if (Activation_Region) _Detect_On_Trigger_Stay = Activation_Region->getComponent<Detect_On_Trigger_Stay>();
  previous_firingState = Level_Controller::_The_Egg_Manager.canFire();
}

void Flip_And_Catch_V2::update() {
  Level_Controller* level = Level_Controller::Instance();
  if (!level) return;  // not in a level
  Active_Bowl_GameObject = level->Active_Bowl_GameObject;
  // Returning here leaves previous_firingState as it was, so a launch that happens meanwhile still
  // shows as a change once an active bowl exists.
  if (!Active_Bowl_GameObject) {
    engine::log::error("ActiveBowl gameobject can not be null, please check !");
    return;
  }
  const bool canFire = Level_Controller::_The_Egg_Manager.canFire();
  const bool eggInside = _Detect_On_Trigger_Stay && _Detect_On_Trigger_Stay->Value;
  if (eggInside && !canFire && !level->Just_Spawned && previous_firingState) {
    fullFlipCoroutine = startRoutine(fullFlip());
    if (_audioSwitch)
      if (auto* sound = world().service<SoundManagerClass>()) sound->PlaySound("FlipAndCatch_Clip");
  }
  // Stored after the launch test, which needs the value from the earlier frame.
  previous_firingState = canFire;
}

engine::Routine Flip_And_Catch_V2::fullFlip() {
  // Overlap is handled here and not in update(): a second routine waits one fixed step and ends
  // without touching the rotation.
  if (_isFullFlipRunning) {
    co_await engine::NextFixedStep{};
    co_return;
  }
  _isFullFlipRunning = true;
  // Without a marker the target is the starting rotation, but the timing stays the same.
  const engine::Quat down =
      Facing_Down_GameObject ? Facing_Down_GameObject->transform().rotation() : Start_Rotation;
  co_await flip_turn::turn(object().handle(), down, lerpTime_Between_Rotations_In_Seconds,
                           flip_turn::Blend::Nlerp, flip_turn::Clock::FixedSteps, &currentLerpTime);

  double waited = 0;
  // The controller is fetched again on each call because the routine lives across many steps and
  // the instance may be gone by then.
  const auto caught = [this] {
    Level_Controller* level = Level_Controller::Instance();
    return level && level->Active_Bowl_GameObject.get() == &object();
  };
  // With a fixed step of 0.02 s this makes about 25 checks before giving up.
  while (!caught() && waited < kWaitForCatch) {
    co_await engine::NextFixedStep{};
    waited += time().fixedDeltaTime();
  }
  // caught() is evaluated once, as the return begins; an egg that lands later does not shorten the
  // turn.
  co_await flip_turn::turn(object().handle(), Start_Rotation, caught() ? kBackWhenCaught : kBackWhenMissed,
                           flip_turn::Blend::Nlerp, flip_turn::Clock::FixedSteps, &currentLerpTime);
  _isFullFlipRunning = false;
}
