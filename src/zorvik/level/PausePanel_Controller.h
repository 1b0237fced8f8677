#pragma once
// The pause dialog: the back key in a level (and the application going to the background)
// opens it; while it is open the level stands still. Home and replay in levels only.
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}

class PausePanel_Controller : public Panel_Controller {
  ZK_COMPONENT(PausePanel_Controller)

 public:
  float Master_TimeScale = 1;
  engine::ObjectHandle homeBtn;
  engine::ObjectHandle reloadBtn;
  engine::ComponentHandle<engine::ui::Text> msgTxt;

  static void describe(engine::ComponentTypeBuilder<PausePanel_Controller>& type);
  void awake() override;
  void start() override;

  void Activate();
  void Home_Action();
  void Reload_Action();
  void Close_Panel() { close(); }
};
