#pragma once
// How to reach the game's support: the support text and the support e-mail address from
// the link list.
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}

class SupportPanel_Controller : public Panel_Controller {
  ZK_COMPONENT(SupportPanel_Controller)

 public:
  using TextHandle = engine::ComponentHandle<engine::ui::Text>;
  TextHandle msgTxt, supportEmailAddressTxt, okBtnTxt;

  static void describe(engine::ComponentTypeBuilder<SupportPanel_Controller>& type);
  void awake() override;
  void start() override;

  void Activate();
  void Close_Panel();
};
