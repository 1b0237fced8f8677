#pragma once
// The two on-screen arrows that appear when the view is far above ("downBtn") or below
// ("upBtn") the latest unlocked level; either glides the camera back to it. Each arrow is
// a panel of its own, popping in and out without joining the dialog list.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class UI_Panel_Animations_Controller;

class FastForwardingButtons_Controller : public engine::Component {
  ZK_COMPONENT(FastForwardingButtons_Controller)

 public:
  enum class buttonsEnum { Up = 0, Down = 1 };

  engine::ObjectHandle upBtn;
  engine::ObjectHandle downBtn;
  engine::ComponentHandle<UI_Panel_Animations_Controller> FF_Up_Animator;
  engine::ComponentHandle<UI_Panel_Animations_Controller> FF_Down_Animator;

  static void describe(engine::ComponentTypeBuilder<FastForwardingButtons_Controller>& type);
  void awake() override;

  void LoadButton(buttonsEnum _buttons);
  void UnLoadButton(buttonsEnum _buttons);
  bool IsButtonLoaded(buttonsEnum _buttons) const;
  void FF_Action();

 private:
  UI_Panel_Animations_Controller* animator(buttonsEnum b) const;
};
