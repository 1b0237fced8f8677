/*
 * Blends the camera's pose from a stored start pose to the pose of CameraPoint_Transform over
 * _CameraLerpTime seconds. Update_Location stores the start pose and rewinds the clock; update
 * advances the clock, reads the target and the duration afresh, and writes the blended pose.
 * Without a camera point, update leaves both clock and pose alone.
 */
#include "zorvik/camera/Follow_Active_Bowl.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "zorvik/level/LevelMath.h"
#include "zorvik/level/Level_Controller.h"

void Follow_Active_Bowl::describe(engine::ComponentTypeBuilder<Follow_Active_Bowl>& type) {
  type.field("Offset", &Follow_Active_Bowl::Offset)
      .field("_CameraLerpTime", &Follow_Active_Bowl::_CameraLerpTime)
      .method("Update_Location", &Follow_Active_Bowl::Update_Location);
}

engine::Component* Follow_Active_Bowl::followCameraPoint() const { return _followCameraPoint.getBase(); }

void Follow_Active_Bowl::awake() {
  if (!enabled()) return;
  // A ride along a scripted path takes over the camera only when a trigger switches it on.
  if (engine::Component* ride = object().getComponent("followCameraPoint")) {
    _followCameraPoint = ride->handleBase();
    ride->setEnabled(false);
  }
}

void Follow_Active_Bowl::start() {
  if (Level_Controller* level = Level_Controller::Instance()) {
    if (!CameraPoint_Transform) CameraPoint_Transform = level->CameraPoint_Transform;
    _CameraLerpTime = level->PlayCamera_LerpTime;
  }
  // A clock above zero means a glide is already under way with its own start pose, which must not
  // be replaced here.
  if (currentLerpTime == 0) {
    Start_Position = transform().position();
    Start_Rotation = transform().rotation();
  }
}

void Follow_Active_Bowl::Update_Location() {
  if (Level_Controller* level = Level_Controller::Instance())
    CameraPoint_Transform = level->CameraPoint_Transform;
  // Taking the present pose lets a call in mid-glide carry on from where the camera is, with no
  // jump back to the earlier start.
  Start_Position = transform().position();
  Start_Rotation = transform().rotation();
  currentLerpTime = 0;
  _isRunning = true;
}

void Follow_Active_Bowl::update() {
  engine::SceneObject* point = CameraPoint_Transform.get();
  if (!point) return;
  End_Position = point->transform().position();
  End_Rotation = point->transform().rotation();
  if (Level_Controller* level = Level_Controller::Instance()) _CameraLerpTime = level->PlayCamera_LerpTime;
  // The clock stops at the duration, so the blend ends on the point itself. With a duration of 2,
  // a clock of 1.9 and a frame of 0.2 give 2.0, not 2.1, and u is 1.
  currentLerpTime =
      std::min(currentLerpTime + static_cast<float>(time().deltaTime()), std::max(_CameraLerpTime, 0.0f));
  // A glide time of zero (or less) is a jump, not a division by zero.
  const float u = _CameraLerpTime > 0 ? currentLerpTime / _CameraLerpTime : 1.0f;
  const float e = level_math::smootherstep(u);
  const float t = std::clamp(e, 0.0f, 1.0f);
  transform().setPositionAndRotation(Start_Position + t * (End_Position - Start_Position),
                                     level_math::nlerp(Start_Rotation, End_Rotation, e));
  if (u >= 1) _isRunning = false;
}
