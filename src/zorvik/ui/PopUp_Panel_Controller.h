/*
 * Declares the message dialog whose message comes from the caller at each opening, while the
 * button's words are set once in start(); both text handles stay empty until awake() has looked
 * them up.
 */
#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}
// A one-button message dialog.
class PopUp_Panel_Controller : public Panel_Controller {
  ZK_COMPONENT(PopUp_Panel_Controller)

 public:
  float Master_TimeScale = 1;
  engine::ComponentHandle<engine::ui::Text> msgTxt;
  engine::ComponentHandle<engine::ui::Text> okBtnTxt;

  static void describe(engine::ComponentTypeBuilder<PopUp_Panel_Controller>& type);
  void awake() override;
  void start() override;

  void Activate(const std::string& _text);
  void Close_Panel();
};
