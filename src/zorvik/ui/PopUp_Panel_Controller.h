#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

namespace engine::ui {
class Text;
}
class UI_Panel_Animations_Controller;

// A one-button message dialog.
class PopUp_Panel_Controller : public engine::Component {
  ZK_COMPONENT(PopUp_Panel_Controller)

 public:
  float Master_TimeScale = 1;
  engine::ComponentHandle<UI_Panel_Animations_Controller> _Animations_Controller;
  bool _isAnimation_Controller_Added = false;
  engine::ObjectHandle _content;
  engine::ComponentHandle<engine::ui::Text> msgTxt;
  engine::ComponentHandle<engine::ui::Text> okBtnTxt;

  static void describe(engine::ComponentTypeBuilder<PopUp_Panel_Controller>& type);
  void awake() override;
  void start() override;

  void Add_Animation_Controller();
  void Activate(const std::string& _text);
  void Close_Panel();
};
