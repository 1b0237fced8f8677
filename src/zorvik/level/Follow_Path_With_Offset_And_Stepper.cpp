/*
 * Moves its object to one numbered point of a path at a time, blending position and rotation.
 * aimAt picks the point and freezes the starting pose; fixedUpdate then blends from that pose
 * until another number is asked for. start aims at point 1 without being asked.
 */
#include "zorvik/level/Follow_Path_With_Offset_And_Stepper.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "zorvik/level/Direct_Path_Definition.h"
#include "zorvik/level/LevelMath.h"
#include "zorvik/level/PlayPause.h"

void Follow_Path_With_Offset_And_Stepper::describe(
    engine::ComponentTypeBuilder<Follow_Path_With_Offset_And_Stepper>& type) {
  using F = Follow_Path_With_Offset_And_Stepper;
  type.field("Path", &F::Path)
      .field("Max_Distance_To_Goal", &F::Max_Distance_To_Goal)
      .field("Offset", &F::Offset)
      .field("Reference_Point", &F::Reference_Point)
      .field("lerpTime_Between_Points_In_Seconds", &F::lerpTime_Between_Points_In_Seconds);
}

void Follow_Path_With_Offset_And_Stepper::awake() {
  _followCameraPoint = play_pause::takeFollowCameraPoint(*this);
}

void Follow_Path_With_Offset_And_Stepper::aimAt(int Point_Number) {
  Local_Point_Number = Point_Number;
  // Without a Path or a matching point the handle ends up empty, and fixedUpdate then leaves the
  // object where it is.
  engine::SceneObject* point = Path ? Path->Get_Point(Point_Number) : nullptr;
  _currentPoint = point ? point->handle() : engine::ObjectHandle();
  Start_Position = transform().position();
  Start_Rotation = transform().rotation();
  currentLerpTime = 0;
}

void Follow_Path_With_Offset_And_Stepper::start() {
  aimAt(1);
  if (!_currentPoint) engine::log::warn("Follow_Path_With_Offset_And_Stepper : \ncan't find current point");
}

void Follow_Path_With_Offset_And_Stepper::Move_To_Point(int Point_Number) {
  // Asking again for the current number is ignored, so repeated calls do not restart a blend under
  // way.
  if (Point_Number != Local_Point_Number) aimAt(Point_Number);
}

void Follow_Path_With_Offset_And_Stepper::fixedUpdate() {
  engine::SceneObject* point = _currentPoint.get();
  if (!point) return;
  // The point is read anew on each step, so a target that moves is still met.
  End_Position = point->transform().position();
  End_Rotation = point->transform().rotation();
  // Time stops at the duration: with 3 s and steps of 0.02 s that takes about 150 steps. A
  // negative duration counts as 0.
  currentLerpTime = std::min(currentLerpTime + static_cast<float>(time().deltaTime()),
                             std::max(lerpTime_Between_Points_In_Seconds, 0.0f));
  const float h = std::clamp(
      level_math::smootherstep(level_math::progress(currentLerpTime, lerpTime_Between_Points_In_Seconds)),
      0.0f, 1.0f);
  transform().setPositionAndRotation(Start_Position + (End_Position - Start_Position) * h,
                                     level_math::slerp(Start_Rotation, End_Rotation, h));
}
