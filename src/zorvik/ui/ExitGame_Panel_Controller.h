#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}
// Asks whether to leave the game; "yes" closes the panel and quits a quarter of a second
// later, once the close animation is under way.
class ExitGame_Panel_Controller : public Panel_Controller {
  ZK_COMPONENT(ExitGame_Panel_Controller)

 public:
  static constexpr double kQuitDelaySeconds = 0.25;

  engine::ComponentHandle<engine::ui::Text> msgTxt;
  engine::ComponentHandle<engine::ui::Text> yesBtnTxt;
  engine::ComponentHandle<engine::ui::Text> noBtnTxt;

  static void describe(engine::ComponentTypeBuilder<ExitGame_Panel_Controller>& type);
  void awake() override;
  void start() override;

  void Activate() { open(); }
  void Close_Panel() { close(); }
  void Yes_Action();

 private:
  static engine::Routine quitLater(engine::ComponentHandle<ExitGame_Panel_Controller> self);
  bool _isQuitting = false;
};
