#pragma once
// A catch-and-flip bowl: flipDown() tips it to the facing-down marker in 0.4 s of real time
// (it now catches what comes) and hides its flip-down activation region; flipUp() turns it
// to the facing-up marker in 0.2 s of real time, holding the egg passive and firing off
// until the turn is nearly done, then shows the region again. Called by the two triggers
// onTriggerEnter_flipDown and onTriggerEnter_flipUp.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Catch_And_Flip : public engine::Component {
  ZK_COMPONENT(Catch_And_Flip)

 public:
  static void describe(engine::ComponentTypeBuilder<Catch_And_Flip>& type);

  static constexpr double kDownTime = 0.4;
  static constexpr double kUpTime = 0.2;
  static constexpr double kEggFreeShare = 0.9;

  engine::ObjectHandle facingDown_gameObject;
  engine::ObjectHandle facingUp_gameObject;
  engine::ObjectHandle flipDown_activationRegion;
  float lerpTime_Between_Rotations_In_Seconds = 0.2f;
  bool flipped = false;
  bool _isFlipDownRunning = false;
  bool _isFlipUpRunning = false;

  void flipDown();
  void flipUp();
  // Upright and ready for the next egg.
  bool bowlReady() const { return !flipped; }

  void start() override;

 private:
  engine::Routine flipDownCo();
  engine::Routine flipUpCo();
};
