/*
 * Both activation calls start the same routine, Run, which waits out the delay, claims a flag on
 * Game_Manager, fills the text, loads the panel and closes it after kShowSeconds. Run is static
 * and works through a handle, because the panel may be gone by the time a wait ends. The greeting
 * itself is put together by welcomeLine, which needs no panel.
 */
#include "zorvik/ui/WelcomePanel_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"

void WelcomePanel_Controller::describe(engine::ComponentTypeBuilder<WelcomePanel_Controller>& type) {
  type.method("Activate", &WelcomePanel_Controller::Activate)
      .method("Close_Panel", &WelcomePanel_Controller::Close_Panel);
}

void WelcomePanel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* m = Game_Manager::Instance()) m->Controllers.WelcomePanel = this;
  msgTxt = UiTexts::find(&object(), "msgTxt");
}

// The English greeting stays in place when there is no manager, no filled dictionary, or the
// lookup throws, so a line is built in each case: "Ada" gives "Welcome back Ada".
std::string WelcomePanel_Controller::welcomeLine(const std::string& playerName) {
  std::string greeting = "Welcome back";
  Game_Manager* gm = Game_Manager::existing();
  if (gm && gm->LocalizationManager && !gm->LocalizationManager->langsDictionary.empty()) {
    try {
      greeting = gm->LocalizationManager->GetKeyValue("dKey_msgTxt_welcomeBack", false);
    } catch (const std::exception& e) {
      engine::log::warn("WelcomePanel_Controller : \n{}", e.what());
    }
  }
  return greeting + " " + playerName;
}

void WelcomePanel_Controller::ActivateLater(double _seconds) { startRoutine(Run(Self(this), _seconds)); }

void WelcomePanel_Controller::Activate() { startRoutine(Run(Self(this), 0)); }

void WelcomePanel_Controller::Close_Panel() {
  if (_Animations_Controller)
    _Animations_Controller->UnLoadPanel(UI_Panel_Animations_Controller::RemoveFromActiveDialogs::Disabled,
                                        false);
}

engine::Routine WelcomePanel_Controller::Run(Self self, double delay) {
  if (delay > 0) co_await engine::WaitSeconds{delay};
  WelcomePanel_Controller* c = self.get();
  Game_Manager* gm = Game_Manager::existing();
  // The flag is tested after the delay, so of two overlapping activations the first to arrive
  // shows the panel and the other ends here.
  if (!c || !gm || gm->welcomePanelActivated) co_return;
  gm->welcomePanelActivated = true;
  UiTexts::fixed(c->msgTxt, welcomeLine(Data_Vault::playerData.playerName.value_or("")), 27);
  if (!c->_isAnimation_Controller_Added) c->Add_Animation_Controller();
  if (c->_Animations_Controller)
    c->_Animations_Controller->LoadPanel(UI_Panel_Animations_Controller::AddToActiveDialogs::Disabled, false,
                                         false);
  co_await engine::WaitSeconds{kShowSeconds};
  // Three seconds have passed, so the handle is resolved again rather than reusing the old
  // pointer.
  if ((c = self.get())) c->Close_Panel();
}
