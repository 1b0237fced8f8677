/*
 * Shows and hides a text panel and, while it is active, copies the play timer's string into it
 * each frame. On waking, the panel registers itself with the Game_Manager and looks up the content
 * object and text that the other methods use.
 */
#include "zorvik/level/TimerPanel_Controller.h"

#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiTexts.h"

void TimerPanel_Controller::describe(engine::ComponentTypeBuilder<TimerPanel_Controller>& type) {
  type.method("Activate", &TimerPanel_Controller::Activate)
      .method("Deactivate", &TimerPanel_Controller::Deactivate);
}

void TimerPanel_Controller::awake() {
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers.TimerPanel = this;
  _content = PanelParts::child(object(), "Content");
  timerTxt = UiTexts::find(&object(), "timerTxt");
}

void TimerPanel_Controller::update() {
  // Without a text object the panel still opens and closes, just with no readout.
  if (!_isActive || !timerTxt) return;
  if (Game_Manager* gm = Game_Manager::existing()) timerTxt->text = gm->_Timer_Manager._timerText;
}

void TimerPanel_Controller::Activate() {
  PanelParts::show(_content, true);
  _isActive = true;
}

void TimerPanel_Controller::Deactivate() {
  PanelParts::show(_content, false);
  _isActive = false;
}
