#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}

// Asks whether to leave the intro film; "yes" leaves it for play mode at once.
class EscapeCinema_Panel_Controller : public Panel_Controller {
  ZK_COMPONENT(EscapeCinema_Panel_Controller)

 public:
  float Master_TimeScale = 1;
  engine::ComponentHandle<engine::ui::Text> msgTxt;
  engine::ComponentHandle<engine::ui::Text> yesBtnTxt;
  engine::ComponentHandle<engine::ui::Text> noBtnTxt;

  static void describe(engine::ComponentTypeBuilder<EscapeCinema_Panel_Controller>& type);
  void awake() override;
  void start() override;

  void Activate() { open(); }
  void Close_Panel() { close(); }
  void Yes_Action();
};
