/*
 * Fills and shows the support dialog. awake registers the panel with the game manager and finds
 * its three texts by name, then start fills them. Activate opens the panel through the animation
 * controller, and Close_Panel takes it away through the same controller.
 */
#include "zorvik/services/SupportPanel_Controller.h"

#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/services/AnalyticsEvents.h"
#include "zorvik/services/GameLinks.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"

using Anim = UI_Panel_Animations_Controller;

void SupportPanel_Controller::describe(engine::ComponentTypeBuilder<SupportPanel_Controller>& type) {
  type.method("Activate", &SupportPanel_Controller::Activate)
      .method("Close_Panel", &SupportPanel_Controller::Close_Panel);
}

void SupportPanel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers.SupportPanel = this;
  msgTxt = UiTexts::find(&object(), "msgTxt");
  supportEmailAddressTxt = UiTexts::find(&object(), "supportEmailAddressTxt");
  okBtnTxt = UiTexts::find(&object(), "okBtnTxt");
}

void SupportPanel_Controller::start() {
  UiTexts::localize(msgTxt, "dKey_msgTxt_interactiveSupport", 27);
  // An address reads left to right in every language: it is set as it stands.
  if (auto* t = supportEmailAddressTxt.get()) t->text = GameLinks::address("supportEmailAddress");
  UiTexts::localize(okBtnTxt, "dKey_buttonTxt_ok", 23);
}

void SupportPanel_Controller::Activate() {
  // A repeated call on an open panel neither loads it again nor reports another screen.
  if (isOpen()) return;
  // Covers a call that arrives before awake has added the animation controller.
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  if (!_Animations_Controller) return;
  _Animations_Controller->LoadPanel(Anim::AddToActiveDialogs::Enabled, true, true);
  // Reported only after the load was requested, so a panel without an animation controller is not
  // counted as shown.
  if (Game_Manager* gm = Game_Manager::existing()) AnalyticsEvents::showScreen(*gm, "supportPanel");
}

void SupportPanel_Controller::Close_Panel() {
  if (_Animations_Controller)
    _Animations_Controller->UnLoadPanel(Anim::RemoveFromActiveDialogs::Enabled, true);
}
