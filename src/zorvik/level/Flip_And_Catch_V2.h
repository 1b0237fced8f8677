#pragma once
// A catching flipper (on a bowl object): when an egg is launched from inside its activation
// region, it tips over to the facing-down marker's orientation in 0.2 s, waits up to 0.5 s
// for that egg to land in it, and turns back to its starting orientation (0.1 s when it
// caught the egg, 0.5 s otherwise).
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"

class Detect_On_Trigger_Stay;

class Flip_And_Catch_V2 : public engine::Component {
  ZK_COMPONENT(Flip_And_Catch_V2)

 public:
  static void describe(engine::ComponentTypeBuilder<Flip_And_Catch_V2>& type);

  static constexpr double kWaitForCatch = 0.5;
  static constexpr double kBackWhenCaught = 0.1;
  static constexpr double kBackWhenMissed = 0.5;

  engine::ObjectHandle Active_Bowl_GameObject;
  float Total_Rotation = 0;
  engine::Quat Start_Rotation{1, 0, 0, 0};
  engine::ObjectHandle Facing_Down_GameObject;
  engine::ObjectHandle Activation_Region;
  bool Bowl_Flipped = false;
  engine::ComponentHandle<Detect_On_Trigger_Stay> _Detect_On_Trigger_Stay;
  float currentLerpTime = 0;
  float lerpTime_Between_Rotations_In_Seconds = 0.2f;
  bool previous_firingState = false;
  bool Bowl_Initial_Dynamic_State = false;
  bool _isFullFlipRunning = false;
  bool _isFlipToNormalRunning = false;
  bool _audioSwitch = true;

  void start() override;
  void update() override;

 private:
  engine::Routine fullFlip();
  engine::RoutineHandle fullFlipCoroutine;
};
