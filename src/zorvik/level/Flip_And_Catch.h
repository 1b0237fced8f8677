#pragma once
// The older catching flipper: when an egg is launched from inside its activation region it
// tips to the facing-down marker in 0.2 s, waits 0.5 s and turns back in 0.6 s, frame by
// frame. When its bowl's number becomes the controller's Active_Bowl_Number during a flip,
// it stops and turns back in 0.2 s. Enabled by Activate_Flip_And_Catch on moving bowls.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"

class Detect_On_Trigger_Stay;

class Flip_And_Catch : public engine::Component {
  ZK_COMPONENT(Flip_And_Catch)

 public:
  static void describe(engine::ComponentTypeBuilder<Flip_And_Catch>& type);

  static constexpr double kPause = 0.5;

  engine::ObjectHandle Active_Bowl_GameObject;
  engine::Quat Start_Rotation{1, 0, 0, 0};
  engine::ObjectHandle Facing_Down_GameObject;
  engine::ObjectHandle Activation_Region;
  engine::ComponentHandle<Detect_On_Trigger_Stay> _Detect_On_Trigger_Stay;
  float lerpTime_Between_Rotations_In_Seconds = 0.2f;
  bool previous_firingState = false;
  int Activation_BowlCount = 1;
  int Local_Bowl_Number = 0;
  bool _isFullFlipStarted = false;
  bool _isFlipToNormalRunning = false;

  void start() override;
  void update() override;

 private:
  engine::Routine fullFlip();
  engine::Routine flipToNormal();
  engine::RoutineHandle _fullFlip;
};
