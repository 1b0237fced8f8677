#pragma once
// Turns its object every fixed physics step: a steady spin about one local axis
// (Circular_Motion) or an eased swing of Rotation_Degrees over Journey_Time, once or back
// and forth (Ping_Pong). Stops while play is paused, unless it is time-scale independent,
// in which case it keeps real-time speed whatever the time scale.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Math.h"
#include "zorvik/level/MotionAxes.h"

class Circular_Motion_Controller : public engine::Component {
  ZK_COMPONENT(Circular_Motion_Controller)

 public:
  enum class Curves { Linear = 0, Smooth_1 = 1, Smooth_2 = 2 };

  static void describe(engine::ComponentTypeBuilder<Circular_Motion_Controller>& type);

  float startDelay = 0;
  bool timeScaleIndependent = false;
  bool Circular_Motion = true;
  float Rotation_Degrees = 45;
  float Speed = 100;
  bool Ping_Pong = false;
  float Ping_Pong_Direction = 1;  // kept for scene files; has no effect
  bool Lock_1 = false;            // kept for scene files; has no effect
  float Pause = 0;                // kept for scene files; has no effect
  engine::Vec3 Rotation_Vector{0, 0, 0};
  engine::Vec3 Add_Degrees{0, 0, 0};  // kept for scene files; has no effect
  engine::Quat Start_Rotation{1, 0, 0, 0};
  engine::Quat End_Rotation{1, 0, 0, 0};  // kept for scene files; has no effect
  engine::Vec3 Temp_Eular_Angles{0, 0, 0};
  float Journey_Time = 3;
  float currentLerpTime = 0;
  bool Gimble_Lock_Detected = false;  // kept for scene files; has no effect
  int Next_Sign = 1;
  Values rotationAxis = Values::xPositive;
  Curves motionCurve = Curves::Linear;
  float tempTime = 0;

  // The eased fraction of a sweep for a curve, clamped to [0, 1].
  static float ease(Curves curve, float t);

  void start() override;
  void fixedUpdate() override;

 private:
  void reset();
  void gimbalCheck();
};
