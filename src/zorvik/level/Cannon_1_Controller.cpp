#include "zorvik/level/Cannon_1_Controller.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/Time.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/CannonLoading.h"
#include "zorvik/level/Level_Controller.h"

void Cannon_1_Controller::describe(engine::ComponentTypeBuilder<Cannon_1_Controller>& type) {
  using C = Cannon_1_Controller;
  type.field("CannonMesh", &C::CannonMesh)
      .field("FiringForce", &C::FiringForce)
      .field("HoldToRotate", &C::HoldToRotate)
      .field("GravityOnEgg", &C::GravityOnEgg)
      .field("RotateSpeed", &C::RotateSpeed)
      .field("_CameraPoint", &C::_CameraPoint)
      .field("_CameraLerpTime", &C::_CameraLerpTime)
      .field("BodyCollider", &C::BodyCollider)
      .field("_maxDistance", &C::_maxDistance)
      .method("Load_Cannon", &C::Load_Cannon);
}

void Cannon_1_Controller::setMouth(float weight) {
  if (CannonMesh) CannonMesh->setBlendShapeWeight(0, weight);
}

void Cannon_1_Controller::Load_Cannon() {
  engine::SceneObject* body = object().parent();
  if (!body || !cannon_loading::centerEgg(*body, _CameraPoint.get(), _CameraLerpTime)) return;
  startRoutine(loadAnimation());
}

engine::Routine Cannon_1_Controller::loadAnimation() {
  if (_isRunning) co_return;
  _isRunning = true;
  double elapsed = 0;
  while (elapsed < 0.1) {
    co_await engine::NextFixedStep{};
    elapsed += time().fixedDeltaTime();
    setMouth(static_cast<float>(std::min(elapsed, 0.1) / 0.1 * 100));
  }
  setMouth(100);
  if (BodyCollider) BodyCollider->setActive(false);
  _isRunning = false;
}

engine::Routine Cannon_1_Controller::fireAnimation() {
  if (_isRunning_2) co_return;
  _isRunning_2 = true;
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

void Cannon_1_Controller::update() {
  _gesture.latch(world().service<engine::Input>(), Game_Manager::existing());
}

void Cannon_1_Controller::fixedUpdate() {
  Level_Controller* level = Level_Controller::Instance();
  const TapGesture::Step step = _gesture.consume();
  if (!level) return;
  Active_Bowl_GameObject = level->Active_Bowl_GameObject;
  engine::SceneObject* body = object().parent();
  const bool active = body && Active_Bowl_GameObject.get() == body;
  if (step.down) Raycast_Object_Hit = step.downOverUi;

  const engine::Input* input = world().service<engine::Input>();
  if (active && HoldToRotate && input && input->getMouseButton(0) && !Raycast_Object_Hit)
    body->transform().rotate({0, 0, -RotateSpeed * static_cast<float>(time().deltaTime())},
                             engine::Space::Self);

  if (active && step.up && level->The_Egg_Clone && !Raycast_Object_Hit && !step.upOverUi &&
      Level_Controller::_The_Egg_Manager.canFire() && !_isRunning && !_isRunning_2)
    fire();
}

void Cannon_1_Controller::fire() {
  if (!cannon_loading::shoot(FiringForce, GravityOnEgg)) return;
  startRoutine(fireAnimation());
}
