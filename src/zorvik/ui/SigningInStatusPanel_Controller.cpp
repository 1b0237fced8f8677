/*
 * Runs the sign-in status panel with two routines: dots() animates the waiting text and
 * closeLater() closes the panel after an outcome. Activate() starts the first; showOutcome() stops
 * it, writes the result and starts the second. Both write or close through a handle to the
 * component, and their RoutineHandles let the other methods cancel them. Close_Panel() is the
 * common end and also clears the manager's mWaitingForAuth.
 */
#include "zorvik/ui/SigningInStatusPanel_Controller.h"

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"

using Animations = UI_Panel_Animations_Controller;

void SigningInStatusPanel_Controller::describe(
    engine::ComponentTypeBuilder<SigningInStatusPanel_Controller>& type) {
  type.method("Activate", &SigningInStatusPanel_Controller::Activate)
      .method("SignIn_Succeeded", &SigningInStatusPanel_Controller::SignIn_Succeeded)
      .method("SignIn_Failed", &SigningInStatusPanel_Controller::SignIn_Failed)
      .method("Deactivate", &SigningInStatusPanel_Controller::Deactivate)
      .method("Close_Panel", &SigningInStatusPanel_Controller::Close_Panel);
}

void SigningInStatusPanel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* manager = Game_Manager::Instance()) manager->Controllers.SigningInStatusPanel = this;
  msgTxt = UiTexts::find(&object(), "msgTxt");
}

void SigningInStatusPanel_Controller::setText(const std::string& text) {
  if (engine::ui::Text* t = msgTxt.get()) t->text = text;
}

std::string SigningInStatusPanel_Controller::message() const {
  const engine::ui::Text* t = msgTxt.get();
  return t ? t->text : std::string();
}

void SigningInStatusPanel_Controller::Activate() {
  if (isOpen()) return;
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  // A close still pending from an earlier outcome would otherwise shut the panel that is being
  // opened now.
  if (_closeRoutine.running()) world().routines().stop(_closeRoutine);
  if (_Animations_Controller) _Animations_Controller->LoadPanel(Animations::AddToActiveDialogs::Disabled);
  // Keeps a single dots() routine alive; two would overwrite each other's text.
  if (!_isWaitingRunning) {
    _isWaitingRunning = true;
    WaitingCoroutine = startRoutine(dots(Self(this)));
  }
}

engine::Routine SigningInStatusPanel_Controller::dots(Self self) {
  // Real time: the panel animates while the game stands still.
  while (true) {
    // kWaitingText already ends in one dot, so the steps show two, three and four dots, then one
    // again below. Four steps of 0.5 s make a cycle of 2 s.
    for (int n = 1; n <= 3; ++n) {
      // The component may have gone during the wait before, so the handle is tested ahead of each
      // use.
      if (!self) co_return;
      self->setText(std::string(kWaitingText) + std::string(static_cast<std::size_t>(n), '.'));
      co_await engine::WaitRealSeconds{kDotSeconds};
    }
    if (!self) co_return;
    self->setText(kWaitingText);
    co_await engine::WaitRealSeconds{kDotSeconds};
  }
}

void SigningInStatusPanel_Controller::stopWaiting() {
  if (WaitingCoroutine.running()) world().routines().stop(WaitingCoroutine);
  // Cleared even if no routine was running, so that the next Activate() can start the dots again.
  _isWaitingRunning = false;
}

void SigningInStatusPanel_Controller::showOutcome(const char* text) {
  if (!isOpen()) return;
  // The dots must stop first, or their next step would overwrite the outcome.
  stopWaiting();
  UiTexts::fixed(msgTxt, text, 25);
  // A second outcome replaces the first and gets its full display time, as the earlier countdown
  // is dropped.
  if (_closeRoutine.running()) world().routines().stop(_closeRoutine);
  _closeRoutine = startRoutine(closeLater(Self(this)));
}

engine::Routine SigningInStatusPanel_Controller::closeLater(Self self) {
  co_await engine::WaitRealSeconds{kOutcomeSeconds};
  if (self) self->Close_Panel();
}

void SigningInStatusPanel_Controller::Deactivate() {
  if (!isOpen()) return;
  stopWaiting();
  Close_Panel();
}

// Also reached directly, without showOutcome() or Deactivate(), so it stops the dots itself;
// stopping them twice is harmless.
void SigningInStatusPanel_Controller::Close_Panel() {
  stopWaiting();
  if (_Animations_Controller)
    _Animations_Controller->UnLoadPanel(Animations::RemoveFromActiveDialogs::Disabled);
  if (Game_Manager* manager = Game_Manager::existing()) manager->mWaitingForAuth = false;
}
