/*
 * Spawns tornado templates at the camera object's position and rotation, on schedules set up in
 * start. Both spawn methods go through create, which refuses once the level is won or lost. The
 * circular tornado's handle is kept so that update can pull it after the camera object frame by
 * frame.
 */
#include "zorvik/level/Tornados_Controller.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "zorvik/level/LevelMath.h"
#include "zorvik/level/Level_Controller.h"

namespace {
// Each name serves as the registered method name and as the key for scheduling and cancelling, so
// all these uses must stay the same string.
constexpr const char* kZigzag = "Create_Zigzag_Tornado";
constexpr const char* kCircular = "Create_Circular_Tornado";
constexpr float kFollowRate = 5;
}  // namespace

void Tornados_Controller::describe(engine::ComponentTypeBuilder<Tornados_Controller>& type) {
  using T = Tornados_Controller;
  type.field("CameraGameobject", &T::CameraGameobject)
      .field("Small_Zigzag_1", &T::Small_Zigzag_1)
      .field("Circular_1", &T::Circular_1)
      .field("Activate_1", &T::Activate_1)
      .field("ReloadTime_1", &T::ReloadTime_1)
      .field("Start_Delay_1", &T::Start_Delay_1)
      .field("Activate_3", &T::Activate_3)
      .field("Start_Delay_3", &T::Start_Delay_3)
      .method(kZigzag, &T::Create_Zigzag_Tornado)
      .method(kCircular, &T::Create_Circular_Tornado);
}

void Tornados_Controller::start() {
  if (Activate_1) invokeRepeating(kZigzag, Start_Delay_1, ReloadTime_1);
  if (Activate_3) invoke(kCircular, Start_Delay_3);
}

engine::SceneObject* Tornados_Controller::create(const engine::TemplateRef& tornado, const char* schedule) {
  Level_Controller* level = Level_Controller::Instance();
  if (level && (level->isGameOver() || level->isGameWon())) {
    // Ends the repeating zigzag schedule at its first call after the level is over.
    cancelInvoke(schedule);
    return nullptr;
  }
  if (!CameraGameobject) return nullptr;
  const engine::Vec3 at = CameraGameobject->transform().position();
  const engine::Quat turn = CameraGameobject->transform().rotation();
  engine::log::info("Tornados_Controller : \nActive GameO position = ({}, {}, {})", at.x, at.y, at.z);
  return world().instantiate(tornado, &at, &turn);
}

void Tornados_Controller::Create_Zigzag_Tornado() { create(Small_Zigzag_1, kZigzag); }

void Tornados_Controller::Create_Circular_Tornado() {
  if (engine::SceneObject* t = create(Circular_1, kCircular)) Circular_Clone = t->handle();
}

void Tornados_Controller::update() {
  if (!Activate_3 || !Circular_Clone || !CameraGameobject) return;
  const float dt = static_cast<float>(time().deltaTime());
  engine::Transform& t = Circular_Clone->transform();
  const engine::Transform& cam = CameraGameobject->transform();
  // The tornado covers a share of the remaining distance: at dt 0.02 the share is 0.1, so a gap of
  // 10 shrinks to 9. The clamp stops a frame longer than 0.2 s from overshooting the camera.
  const float f = std::clamp(dt * kFollowRate, 0.0f, 1.0f);
  t.setPosition(t.position() + (cam.position() - t.position()) * f);
  // Rotation takes dt itself as its share, so the turn lags well behind the move.
  t.setRotation(level_math::slerp(t.rotation(), cam.rotation(), dt));
}
