#include "zorvik/level/Cannon_2_Controller.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Time.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/CannonLoading.h"
#include "zorvik/level/Level_Controller.h"

namespace {
const engine::Vec3 kShaftUp{0, 0, 0};
const engine::Vec3 kShaftDown{0, -1.5f, 0};
constexpr double kShaftTime = 0.1;
}  // namespace

void Cannon_2_Controller::describe(engine::ComponentTypeBuilder<Cannon_2_Controller>& type) {
  using C = Cannon_2_Controller;
  type.field("LoadingShaft", &C::LoadingShaft)
      .field("FiringForce", &C::FiringForce)
      .field("AutoFire", &C::AutoFire)
      .field("GravityOnEgg", &C::GravityOnEgg)
      .field("_CameraPoint", &C::_CameraPoint)
      .field("_CameraLerpTime", &C::_CameraLerpTime)
      .field("BodyCollider", &C::BodyCollider)
      .field("_maxDistance", &C::_maxDistance)
      .method("Load_Cannon", &C::Load_Cannon);
}

bool Cannon_2_Controller::Center_Egg() {
  engine::SceneObject* body = object().parent();
  return body && cannon_loading::centerEgg(*body, _CameraPoint.get(), _CameraLerpTime);
}

void Cannon_2_Controller::Load_Cannon() {
  if (Center_Egg()) startRoutine(moveShaft(true));
}

engine::Routine Cannon_2_Controller::moveShaft(bool down) {
  bool& busy = down ? _isRunning : _isRunning_2;
  if (busy) co_return;
  busy = true;
  const engine::Vec3 from = down ? kShaftUp : kShaftDown;
  const engine::Vec3 to = down ? kShaftDown : kShaftUp;
  double elapsed = 0;
  while (elapsed < kShaftTime) {
    co_await engine::NextFixedStep{};
    elapsed += time().fixedDeltaTime();
    const float t = static_cast<float>(std::clamp(elapsed / kShaftTime, 0.0, 1.0));
    if (LoadingShaft) LoadingShaft->transform().setLocalPosition(from + (to - from) * t);
  }
  if (LoadingShaft) LoadingShaft->transform().setLocalPosition(to);
  if (BodyCollider) BodyCollider->setActive(!down);
  busy = false;
}

void Cannon_2_Controller::update() {
  _gesture.latch(world().service<engine::Input>(), Game_Manager::existing());
}

void Cannon_2_Controller::fixedUpdate() {
  Level_Controller* level = Level_Controller::Instance();
  const TapGesture::Step step = _gesture.consume();
  if (!level) return;
  Active_Bowl_GameObject = level->Active_Bowl_GameObject;
  engine::SceneObject* body = object().parent();
  const bool active = body && Active_Bowl_GameObject.get() == body;
  if (step.down) Raycast_Object_Hit = step.downOverUi;
  if (active && step.up && level->The_Egg_Clone && !Raycast_Object_Hit && !step.upOverUi &&
      Level_Controller::_The_Egg_Manager.canFire() && !_isRunning && !_isRunning_2) {
    if (cannon_loading::shoot(FiringForce, GravityOnEgg)) startRoutine(moveShaft(false));
  }
}
