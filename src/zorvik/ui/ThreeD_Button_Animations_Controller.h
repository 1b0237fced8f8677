#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Math.h"
#include "engine/routine/Routine.h"

// The press feel of a button that is a 3D object: it shrinks while pressed and bounces
// back through 1.1 and 0.95 when released, in game time. With autoAddTrigger the
// object's own pointer presses drive it.
class ThreeD_Button_Animations_Controller : public engine::Component {
  ZK_COMPONENT(ThreeD_Button_Animations_Controller)

 public:
  engine::Vec3 InitialScale{1, 1, 1};
  bool _isReleasing = false;
  float Scale_Factor = 1;
  bool autoAddTrigger = false;

  static void describe(engine::ComponentTypeBuilder<ThreeD_Button_Animations_Controller>& type);
  void awake() override;
  void onDisable() override;
  void onPointerDown() override;
  bool takesPointerPresses() const override { return true; }
  void onPointerUp() override;

  void Press_Animation();
  void Release_Animation();

 private:
  static engine::Routine releaseRoutine(engine::ComponentHandle<ThreeD_Button_Animations_Controller> self);
};
