#pragma once
// The older releasing flipper: while its bowl's number is the controller's
// Active_Bowl_Number, a tap (with firing allowed) disables firing, tips it towards the
// facing-down marker (30 % of the remaining turn each frame for 0.3 s), drops the egg, waits
// 0.3 s and turns it back (20 % each frame for 1 s).
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"

class Flip_And_Release : public engine::Component {
  ZK_COMPONENT(Flip_And_Release)

 public:
  static void describe(engine::ComponentTypeBuilder<Flip_And_Release>& type);

  int Local_Bowl_Number = 0;
  bool Raycast_Object_Hit = false;
  bool Bowl_Flipped = false;
  engine::Quat Start_Rotation{1, 0, 0, 0};
  engine::ObjectHandle facingDown_gameObject;
  bool _isDoubleFlipRunning = false;

  void start() override;
  void update() override;

 private:
  engine::Routine doubleFlip();
};
