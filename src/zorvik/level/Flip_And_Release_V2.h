#pragma once
// The releasing flipper (on a bowl object): while it is the active bowl it shows its
// indicator, and a tap tips it over to the facing-down marker in 0.2 s, lets the egg drop
// out, waits 0.5 s and turns back upright in 0.5 s (fixed steps, spherical blend).
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"

class Flip_And_Release_V2 : public engine::Component {
  ZK_COMPONENT(Flip_And_Release_V2)

 public:
  static void describe(engine::ComponentTypeBuilder<Flip_And_Release_V2>& type);

  static constexpr double kTipTime = 0.2;
  static constexpr double kPause = 0.5;
  static constexpr double kBackTime = 0.5;

  engine::ObjectHandle Active_Bowl_GameObject;
  bool Raycast_Object_Hit = false;
  bool Bowl_Flipped = false;
  engine::Quat Start_Rotation{1, 0, 0, 0};
  engine::ObjectHandle facingDown_gameObject;
  engine::ObjectHandle flipAndReleaseIndicator;
  bool _isDoubleFlipRunning = false;
  bool _audioSwitch = true;

  void start() override;
  void update() override;

 private:
  engine::Routine doubleFlip();
};
