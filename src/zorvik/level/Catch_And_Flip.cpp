/*
 * Turns the bowl between two marker rotations in coroutines that wait for fixed steps but measure
 * progress in real time. flipDown and flipUp only decide whether to start one, and a running flag
 * for each direction drops repeated calls. The end of each turn sets the region's visibility and
 * the flipped flag, so bowlReady() changes only once a turn has finished. The upward turn also
 * controls the egg and the right to fire.
 */
#include "zorvik/level/Catch_And_Flip.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Time.h"
#include "zorvik/level/FlipTurn.h"
#include "zorvik/level/LevelMath.h"
#include "zorvik/level/Level_Controller.h"

void Catch_And_Flip::describe(engine::ComponentTypeBuilder<Catch_And_Flip>& type) {
  using F = Catch_And_Flip;
  type.field("facingDown_gameObject", &F::facingDown_gameObject)
      .field("facingUp_gameObject", &F::facingUp_gameObject)
      .field("flipDown_activationRegion", &F::flipDown_activationRegion)
      .field("lerpTime_Between_Rotations_In_Seconds", &F::lerpTime_Between_Rotations_In_Seconds)
      .method("flipDown", &F::flipDown)
      .method("flipUp", &F::flipUp);
}

void Catch_And_Flip::start() {
  if (flipDown_activationRegion) flipDown_activationRegion->setActive(true);
}

void Catch_And_Flip::flipDown() {
  if (object().activeInHierarchy()) startRoutine(flipDownCo());
}

void Catch_And_Flip::flipUp() {
  // Already upright: leaving here keeps a repeated call from making the egg passive and blocking
  // firing.
  if (facingUp_gameObject &&
      flip_turn::same(transform().rotation(), facingUp_gameObject->transform().rotation()))
    return;
  if (object().activeInHierarchy()) startRoutine(flipUpCo());
}

engine::Routine Catch_And_Flip::flipDownCo() {
  if (_isFlipDownRunning || !facingDown_gameObject) co_return;
  _isFlipDownRunning = true;
  const engine::Quat from = transform().rotation();
  const engine::Quat to = facingDown_gameObject->transform().rotation();
  const double began = time().realtimeSinceStartup();
  for (;;) {
    co_await engine::NextFixedStep{};
    const double elapsed = time().realtimeSinceStartup() - began;
    // Leaves before the fraction reaches 1; the exact marker rotation is set after the loop,
    // however long the last step was.
    if (elapsed >= kDownTime) break;
    transform().setRotation(level_math::nlerp(from, to, static_cast<float>(elapsed / kDownTime)));
  }
  transform().setRotation(to);
  if (flipDown_activationRegion) flipDown_activationRegion->setActive(false);
  flipped = true;
  _isFlipDownRunning = false;
}

engine::Routine Catch_And_Flip::flipUpCo() {
  if (_isFlipUpRunning || !facingUp_gameObject) co_return;
  _isFlipUpRunning = true;
  engine::log::info("Catch_And_Flip: flipUpCo is running..");
  Level_Controller* level = Level_Controller::Instance();
  // Held from the start of the turn, since the level's current egg may be another one by the time
  // this one is freed.
  engine::ComponentHandle<engine::RigidBody> egg =
      level ? level->The_Egg_Clone : engine::ComponentHandle<engine::RigidBody>();
  if (level) level->Set_The_Egg_Passive();
  const engine::Quat from = transform().rotation();
  const engine::Quat to = facingUp_gameObject->transform().rotation();
  const double began = time().realtimeSinceStartup();
  bool freed = false;
  for (;;) {
    co_await engine::NextFixedStep{};
    const double elapsed = time().realtimeSinceStartup() - began;
    // Repeated on each step, so firing that is enabled elsewhere during the turn is switched off
    // again on the next one.
    Level_Controller::_The_Egg_Manager.Disable_Firing();
    // 0.9 of 0.2 s frees the egg at 0.18 s. This test stands before the break so that a single
    // long step past 0.2 s still frees it.
    if (!freed && elapsed >= kEggFreeShare * kUpTime) {
      freed = true;
      // The same egg that was caught: a new one spawned meanwhile is not touched.
      if (egg) {
        egg->setUseGravity(true);
        egg->setKinematic(false);
        egg->setConstraints(0);
      }
    }
    if (elapsed >= kUpTime) break;
    transform().setRotation(level_math::nlerp(from, to, static_cast<float>(elapsed / kUpTime)));
  }
  transform().setRotation(to);
  Level_Controller::_The_Egg_Manager.Enable_Firing();
  if (flipDown_activationRegion) flipDown_activationRegion->setActive(true);
  flipped = false;
  _isFlipUpRunning = false;
}
