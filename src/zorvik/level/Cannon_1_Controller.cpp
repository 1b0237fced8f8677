/*
 * Turns the cannon while the button is held and animates its mouth in two coroutines that advance
 * once per fixed step. Loading ends with BodyCollider switched off, firing ends with it on again.
 * Each coroutine has its own running flag, so a repeated start of the same one ends at once, but
 * loading and firing do not block each other.
 */
#include "zorvik/level/Cannon_1_Controller.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/Time.h"
#include "zorvik/services/SoundManagerClass.h"

void Cannon_1_Controller::describe(engine::ComponentTypeBuilder<Cannon_1_Controller>& type) {
  using C = Cannon_1_Controller;
  type.field("CannonMesh", &C::CannonMesh)
      .field("HoldToRotate", &C::HoldToRotate)
      .field("RotateSpeed", &C::RotateSpeed);
  describeCannon(type);
}

void Cannon_1_Controller::setMouth(float weight) {
  if (CannonMesh) CannonMesh->setBlendShapeWeight(0, weight);
}

void Cannon_1_Controller::aim(engine::SceneObject& body) {
  const engine::Input* input = world().service<engine::Input>();
  // A 0.02 s delta at speed 50 turns the body by -1 degree about its own z axis.
  if (HoldToRotate && input && input->getMouseButton(0) && !Raycast_Object_Hit)
    body.transform().rotate({0, 0, -RotateSpeed * static_cast<float>(time().deltaTime())},
                            engine::Space::Self);
}

engine::Routine Cannon_1_Controller::loadAnimation() {
  if (_isRunning) co_return;
  _isRunning = true;
  SoundManagerClass::PlayIn(world(), "Cannon1Loading_Clip");
  double elapsed = 0;
  while (elapsed < 0.1) {
    co_await engine::NextFixedStep{};
    elapsed += time().fixedDeltaTime();
    // The cap matters on the last step: with 0.03 s steps the weights are 30, 60, 90 and then 100
    // rather than 120.
    setMouth(static_cast<float>(std::min(elapsed, 0.1) / 0.1 * 100));
  }
  setMouth(100);
  if (BodyCollider) BodyCollider->setActive(false);
  _isRunning = false;
}

engine::Routine Cannon_1_Controller::fireAnimation() {
  if (_isRunning_2) co_return;
  _isRunning_2 = true;
  SoundManagerClass::PlayIn(world(), "Cannon1Firing_Clip");
  // Counts down, so the weight is the share of time left: 0.15 s left gives 60.
  double elapsed = 0.25;
  while (elapsed >= 0) {
    co_await engine::NextFixedStep{};
    elapsed -= time().fixedDeltaTime();
    setMouth(static_cast<float>(std::max(elapsed, 0.0) / 0.25 * 100));
  }
  setMouth(0);
  if (BodyCollider) BodyCollider->setActive(true);
  _isRunning_2 = false;
}
