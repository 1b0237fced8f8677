/*
 * Rotates an object on fixed steps, either by small turns added to the current pose or by a timed
 * swing computed from a stored start pose. Both share the step length and the start delay. In a
 * ping-pong swing the end of each sweep reverses the sign, checks how the Euler angles read back,
 * and takes the current pose as the next start.
 */
#include "zorvik/level/Circular_Motion_Controller.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "zorvik/level/LevelMath.h"
#include "zorvik/level/PlayPause.h"

namespace {
// Euler angles read back from a rotation carry rounding noise; equal within this is equal.
constexpr float kSameAngle = 0.01f;

bool sameAngle(float a, float b) {
  // The second test covers the wrap: 359.995 and 0 differ by almost a full turn yet count as
  // equal.
  const float d = std::fabs(engine::math::wrapDegrees(a - b));
  return d < kSameAngle || d > 360 - kSameAngle;
}
}  // namespace

void Circular_Motion_Controller::describe(engine::ComponentTypeBuilder<Circular_Motion_Controller>& type) {
  using C = Circular_Motion_Controller;
  type.field("startDelay", &C::startDelay)
      .field("timeScaleIndependent", &C::timeScaleIndependent)
      .field("Circular_Motion", &C::Circular_Motion)
      .field("Rotation_Degrees", &C::Rotation_Degrees)
      .field("Speed", &C::Speed)
      .field("Ping_Pong", &C::Ping_Pong)
      .field("Ping_Pong_Direction", &C::Ping_Pong_Direction)
      .field("Lock_1", &C::Lock_1)
      .field("Pause", &C::Pause)
      .field("Journey_Time", &C::Journey_Time)
      .enumField("rotationAxis", &C::rotationAxis, motion_axes::valueNames())
      .enumField(
          "motionCurve", &C::motionCurve,
          {{"Linear", Curves::Linear}, {"Smooth_1", Curves::Smooth_1}, {"Smooth_2", Curves::Smooth_2}});
}

float Circular_Motion_Controller::ease(Curves curve, float t) {
  switch (curve) {
    case Curves::Smooth_1:
      t = level_math::smoothstep(t);
      break;
    case Curves::Smooth_2:
      t = level_math::smootherstep(t);
      break;
    case Curves::Linear:
      break;
  }
  return std::clamp(t, 0.0f, 1.0f);
}

void Circular_Motion_Controller::start() {
  // Only the swing uses this sign; the steady spin takes its direction from Rotation_Vector.
  if (motion_axes::negative(rotationAxis)) Next_Sign = -1;
  reset();
}

void Circular_Motion_Controller::reset() {
  Start_Rotation = transform().localRotation();
  Temp_Eular_Angles = engine::math::toEuler(Start_Rotation);
  Rotation_Vector = motion_axes::unitVector(rotationAxis);
  currentLerpTime = 0;
}

// One rotation can be read back as different Euler angles. If an angle off the swing axis changed
// since the sweep began, the swing angle now runs the other way: when a swing from 80 to 125 reads
// back as 55 with the other two at 180, adding 45 leads back to 80. Must run before reset(), which
// overwrites Start_Rotation.
void Circular_Motion_Controller::gimbalCheck() {
  const int swingAxis = motion_axes::component(rotationAxis);
  const engine::Vec3 now = transform().localEulerAngles();
  const engine::Vec3 before = engine::math::toEuler(Start_Rotation);
  for (int i = 0; i < 3; ++i) {
    if (i == swingAxis || sameAngle(now[i], before[i])) continue;
    Next_Sign = -Next_Sign;
    if (swingAxis != 0) {
      engine::log::info("Circular_Motion_Controller : \nGimble Lock Detected");
      engine::log::info("Circular_Motion_Controller : \nNext Sign after Gimble Lock = {}", Next_Sign);
    }
    // One flip is enough; a second for the other axis would cancel it.
    return;
  }
}

void Circular_Motion_Controller::fixedUpdate() {
  float step = static_cast<float>(time().deltaTime());
  if (timeScaleIndependent) {
    // Real-time speed: a step of game time lasts 1 / scale as long. Nothing moves at 0.
    const double scale = time().timeScale();
    if (!(scale > 0)) return;
    // At scale 0.5 a 0.02 s game step counts as 0.04 s.
    step = static_cast<float>(time().deltaTime() / scale);
  } else if (play_pause::paused()) {
    return;
  }
  tempTime += step;
  if (tempTime < startDelay) return;

  if (Circular_Motion) {
    transform().rotate(Rotation_Vector * (step * Speed), engine::Space::Self);
    return;
  }
  currentLerpTime += step;
  if (currentLerpTime > Journey_Time) {
    // A single swing rests at the last pose written.
    if (!Ping_Pong) return;
    Next_Sign = Next_Sign == 1 ? -1 : 1;
    gimbalCheck();
    reset();
  }
  const float t = ease(motionCurve, level_math::progress(currentLerpTime, Journey_Time));
  const int swingAxis = motion_axes::component(rotationAxis);
  // Rebuilt from the start pose each time, so rounding does not add up over a sweep. Halfway
  // through a linear 45 degree swing the offset is 22.5.
  Temp_Eular_Angles = engine::math::toEuler(Start_Rotation);
  Temp_Eular_Angles[swingAxis] += t * Rotation_Degrees * static_cast<float>(Next_Sign);
  transform().setLocalEulerAngles(Temp_Eular_Angles);
}
