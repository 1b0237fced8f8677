/*
 * Asks whether to leave the game and quits shortly after a yes. Yes_Action closes the panel, sets
 * _isQuitting and starts quitLater on this component. That routine waits, clears the flag and asks
 * the manager to quit.
 */
#include "zorvik/ui/ExitGame_Panel_Controller.h"

#include "engine/object/SceneObject.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"

void ExitGame_Panel_Controller::describe(engine::ComponentTypeBuilder<ExitGame_Panel_Controller>& type) {
  type.method("Activate", &ExitGame_Panel_Controller::Activate)
      .method("Close_Panel", &ExitGame_Panel_Controller::Close_Panel)
      .method("Yes_Action", &ExitGame_Panel_Controller::Yes_Action);
}

void ExitGame_Panel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* manager = Game_Manager::Instance()) manager->Controllers.ExitGamePanel = this;
  msgTxt = UiTexts::find(&object(), "msgTxt");
  yesBtnTxt = UiTexts::find(&object(), "yesBtnTxt");
  noBtnTxt = UiTexts::find(&object(), "noBtnTxt");
}

void ExitGame_Panel_Controller::start() {
  UiTexts::localize(msgTxt, "dKey_msgTxt_exitGame", 27);
  UiTexts::localize(yesBtnTxt, "dKey_buttonTxt_yes", 23);
  UiTexts::localize(noBtnTxt, "dKey_buttonTxt_no", 23);
}

void ExitGame_Panel_Controller::Yes_Action() {
  // The flag keeps a second press during the delay from starting another routine.
  if (!PanelParts::isLoaded(_Animations_Controller) || _isQuitting) return;
  Close_Panel();
  _isQuitting = true;
  startRoutine(quitLater(engine::ComponentHandle<ExitGame_Panel_Controller>(this)));
}

engine::Routine ExitGame_Panel_Controller::quitLater(
    engine::ComponentHandle<ExitGame_Panel_Controller> self) {
  // Real time, as the panel's own animation: a frozen game still quits.
  co_await engine::WaitRealSeconds{kQuitDelaySeconds};
  // The panel may go away during the delay, so the handle is resolved only now; without the panel
  // there is no quit.
  ExitGame_Panel_Controller* c = self.get();
  if (!c) co_return;
  // Cleared first, so yes works again if the game is still running afterwards.
  c->_isQuitting = false;
  if (Game_Manager* manager = Game_Manager::Instance()) manager->QuitGame();
}
