#pragma once
// Asks the player to rate the game. The answer and the time of the last request live in
// the player record, so a player who said "later" is asked again only after a growing
// pause, and one who rated is never asked again. While the panel is up the back key does
// nothing.
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}

class RateGame_Panel_Controller : public Panel_Controller {
  ZK_COMPONENT(RateGame_Panel_Controller)

 public:
  using TextHandle = engine::ComponentHandle<engine::ui::Text>;
  TextHandle playerNameTxt, msgTxt, okBtnTxt, laterBtnTxt;
  bool _activated = false;

  static void describe(engine::ComponentTypeBuilder<RateGame_Panel_Controller>& type);
  void awake() override;
  void start() override;

  void Activate();
  void OK_Action();
  void Later_Action();
  void Close_Panel();

 private:
  // The request is remembered: now, one more asked.
  static void noteRequest();
};
