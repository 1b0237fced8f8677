/*
 * Shows a waiting message with running dots and sets mWaitingForAuth on the manager for that time.
 * Activate writes the text, opens the panel and starts the dots routine; Deactivate stops the dots
 * and calls Close_Panel, which closes the panel and clears the flag.
 */
#include "zorvik/ui/Verifing_Panel_Controller.h"

#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"

void Verifing_Panel_Controller::describe(engine::ComponentTypeBuilder<Verifing_Panel_Controller>& type) {
  type.method("Deactivate", &Verifing_Panel_Controller::Deactivate)
      .method("Close_Panel", &Verifing_Panel_Controller::Close_Panel);
}

void Verifing_Panel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers._Verifing_Panel_Controller = this;
  msgTxt = UiTexts::find(&object(), "msgTxt");
}

void Verifing_Panel_Controller::Activate(const std::string& msg) {
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  const std::string message = msg.empty() ? kDefaultMessage : msg;
  UiTexts::fixed(msgTxt, message, 27);
  if (Game_Manager* gm = Game_Manager::existing()) gm->mWaitingForAuth = true;
  if (_Animations_Controller)
    _Animations_Controller->LoadPanel(UI_Panel_Animations_Controller::AddToActiveDialogs::Disabled, true,
                                      true);
  // A repeated Activate would otherwise leave two routines writing different dots to the same
  // widget.
  if (WaitingCoroutine.running()) stopRoutine(WaitingCoroutine);
  _isWaitingRunning = true;
  // The dots follow the message as the player's language shows it.
  const std::string shown = msgTxt ? msgTxt->text : message;
  WaitingCoroutine = startRoutine(dots(engine::ComponentHandle<Verifing_Panel_Controller>(this), shown));
}

void Verifing_Panel_Controller::Deactivate() {
  if (!isOpen()) return;
  if (WaitingCoroutine.running()) stopRoutine(WaitingCoroutine);
  _isWaitingRunning = false;
  Close_Panel();
}

void Verifing_Panel_Controller::Close_Panel() {
  if (_Animations_Controller)
    _Animations_Controller->UnLoadPanel(UI_Panel_Animations_Controller::RemoveFromActiveDialogs::Disabled,
                                        true);
  if (Game_Manager* gm = Game_Manager::existing()) gm->mWaitingForAuth = false;
}

// The message is taken by value so that the routine owns its copy across the waits.
engine::Routine Verifing_Panel_Controller::dots(engine::ComponentHandle<Verifing_Panel_Controller> self,
                                                std::string message) {
  for (;;) {
    // With kDots at 4, n runs from 1 to 5 and n % 5 gives 1, 2, 3, 4 and 0 dots.
    for (int n = 1; n <= kDots + 1; ++n) {
      Verifing_Panel_Controller* c = self.get();
      if (!c) co_return;
      // Four dots, then the bare message, and again.
      if (c->msgTxt) c->msgTxt->text = message + std::string(static_cast<std::size_t>(n % (kDots + 1)), '.');
      co_await engine::WaitRealSeconds{kDotSeconds};
    }
  }
}
