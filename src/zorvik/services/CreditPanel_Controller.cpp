/*
 * Runs the credits panel: awake collects its parts by child name, start fills in the texts, and
 * Activate opens the panel and starts a routine that moves the scrollbar from 1 to 0. The
 * routine's handle and _isRunning are the state they share. StopAutoScroll ends the roll early,
 * and both Activate and Close_Panel call it.
 */
#include "zorvik/services/CreditPanel_Controller.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/services/AnalyticsEvents.h"
#include "zorvik/services/GameLinks.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"

using Anim = UI_Panel_Animations_Controller;

namespace {

// A missing child or component gives an empty handle instead of a failure, so each user checks
// get() before touching the part.
template <class T>
engine::ComponentHandle<T> partOf(engine::SceneObject& root, const char* name) {
  engine::SceneObject* o = Game_Manager::getChildGameObject(&root, name);
  return engine::ComponentHandle<T>(o ? o->getComponent<T>() : nullptr);
}

}  // namespace

void CreditPanel_Controller::describe(engine::ComponentTypeBuilder<CreditPanel_Controller>& type) {
  type.method("Activate", &CreditPanel_Controller::Activate)
      .method("StopAutoScroll", &CreditPanel_Controller::StopAutoScroll)
      .method("Close_Panel", &CreditPanel_Controller::Close_Panel)
      .method("OpenPlayWebSite", &CreditPanel_Controller::OpenPlayWebSite);
}

void CreditPanel_Controller::awake() {
  Add_Animation_Controller();
  // Publishes this panel to the rest of the game through the manager's controllers.
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers.CreditPanel = this;
  // These strings must match the names of the panel's child objects; a renamed child leaves its
  // handle empty.
  contentRect = partOf<engine::ui::RectTransform>(object(), "scrollContent");
  viewportRect = partOf<engine::ui::RectTransform>(object(), "viewport");
  verticalScrollbar = partOf<engine::ui::Scrollbar>(object(), "verticalScrollbar");
  stopAutocroll_GB = Game_Manager::getChildGameObject(&object(), "stopAutoscroll");
  titleTxt = UiTexts::find(&object(), "titleTxt");
  okBtnTxt = UiTexts::find(&object(), "okBtnTxt");
  emailTxt = UiTexts::find(&object(), "emailTxt");
  _dedicationBodyTxt = UiTexts::find(&object(), "dedicationBody");
}

std::string CreditPanel_Controller::dedicationText() {
  std::string text;
  text += "Thanks to (FWP).\n";
  text += "Faith, Work, and Patience.\n";
  text += std::string("\"") + kDedicatee + "\"\n";
  text += kDedicationDate;
  return text;
}

void CreditPanel_Controller::start() {
  UiTexts::localize(titleTxt, "dKey_msgTxt_credits", 30);
  UiTexts::localize(okBtnTxt, "dKey_buttonTxt_ok", 23);
  if (auto* t = emailTxt.get()) t->text = GameLinks::address("supportEmailAddress");
  if (auto* t = _dedicationBodyTxt.get()) t->text = dedicationText();
}

void CreditPanel_Controller::Activate() {
  // A repeated call on an open panel must not restart the roll.
  if (isOpen()) return;
  // awake normally adds the controller; this covers a call made while the flag is still unset.
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  if (!_Animations_Controller) return;
  PanelParts::show(stopAutocroll_GB, true);
  StopAutoScroll();
  // Puts the content back at the start after an earlier roll, keeping its x. A bar value of 1 is
  // the start and 0 the end.
  if (auto* content = contentRect.get()) content->anchoredPosition = {content->anchoredPosition.x, 0};
  if (auto* bar = verticalScrollbar.get()) bar->setValue(1);
  _Animations_Controller->LoadPanel(Anim::AddToActiveDialogs::Enabled, true, true);
  _isRunning = true;
  // The routine gets a handle instead of a plain pointer, so it can tell when the panel has been
  // destroyed.
  _scroll = startRoutine(autoScroll(engine::ComponentHandle<CreditPanel_Controller>(this)));
  if (Game_Manager* gm = Game_Manager::existing()) AnalyticsEvents::showScreen(*gm, "gameCredits");
}

void CreditPanel_Controller::StopAutoScroll() {
  if (_scroll.running()) stopRoutine(_scroll);
  _isRunning = false;
  // The touch area gives the scroll view back to the player's finger.
  PanelParts::show(stopAutocroll_GB, false);
}

void CreditPanel_Controller::Close_Panel() {
  // Stopping first keeps the routine from moving the bar while the panel unloads.
  StopAutoScroll();
  if (_Animations_Controller)
    _Animations_Controller->UnLoadPanel(Anim::RemoveFromActiveDialogs::Enabled, true);
}

void CreditPanel_Controller::OpenPlayWebSite() { GameLinks::open(world(), "webSite"); }

engine::Routine CreditPanel_Controller::autoScroll(engine::ComponentHandle<CreditPanel_Controller> self) {
  // This wait and the unscaled delta below ignore the time scale, so the credits roll even while
  // game time is stopped.
  co_await engine::WaitRealSeconds{kScrollDelaySeconds};
  double elapsed = 0;
  while (self && elapsed < kScrollSeconds) {
    co_await engine::NextFrame{};
    // The panel may be destroyed while the routine is suspended, so the handle is checked again
    // after each wait before it is used.
    if (!self) co_return;
    elapsed += self->world().time().unscaledDeltaTime();
    // The movement is linear: after 10 of the 40 seconds the bar is at 1 - 0.25 = 0.75. The min
    // stops the last frame's overshoot, say 40.02 seconds, from giving a negative value.
    if (auto* bar = self->verticalScrollbar.get())
      bar->setValue(static_cast<float>(1.0 - std::min(elapsed / kScrollSeconds, 1.0)));
  }
  // Also catches a panel destroyed during the opening delay, when the loop body never runs.
  if (!self) co_return;
  if (auto* bar = self->verticalScrollbar.get()) bar->setValue(0);
  self->_isRunning = false;
}
