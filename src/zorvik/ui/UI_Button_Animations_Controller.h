#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Shadow.h"

// The press feel of a flat button: pressed it shrinks and loses its shadow; released it
// springs to 1.05 and settles back, in real time. Press and Release are bound to the
// button's pointer-down and pointer-up events in the scene.
class UI_Button_Animations_Controller : public engine::Component {
  ZK_COMPONENT(UI_Button_Animations_Controller)

 public:
  engine::Vec3 InitialScale{1, 1, 1};
  engine::ComponentHandle<engine::ui::Shadow> _Shadow;
  bool _isRunning = false;
  float Scale_Factor = 1;

  static void describe(engine::ComponentTypeBuilder<UI_Button_Animations_Controller>& type);
  void awake() override;
  void onDisable() override;

  void Press();
  void Release();

 private:
  static engine::Routine releaseRoutine(engine::ComponentHandle<UI_Button_Animations_Controller> self);
  void setShadow(bool on);
};
