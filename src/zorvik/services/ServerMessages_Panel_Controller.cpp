/*
 * Runs one message panel in several forms. Each opener sets the buttons and the text, then calls
 * Activate, which clears the last answer and loads the panel. Retry and cancel leave their answer
 * in retryPressed or cancelPressed and close the panel, while the tryAgain routine polls those
 * flags so that a caller waiting on its handle can go on. The routines are static and hold a
 * component handle instead of this, because the panel may be destroyed while they wait.
 */
#include "zorvik/services/ServerMessages_Panel_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "zorvik/content/AssetBundleManager_Low_APIs.h"
#include "zorvik/content/GooglePlayAssetDeliveryManagerClass.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Preparation_Controller.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"

using Anim = UI_Panel_Animations_Controller;

void ServerMessages_Panel_Controller::describe(
    engine::ComponentTypeBuilder<ServerMessages_Panel_Controller>& type) {
  type.method("Retry_Action", &ServerMessages_Panel_Controller::Retry_Action)
      .method("Cancel_Action", &ServerMessages_Panel_Controller::Cancel_Action)
      .method("Exit_Action", &ServerMessages_Panel_Controller::Exit_Action)
      .method("RetryDownloadCurrentBundle_Action",
              &ServerMessages_Panel_Controller::RetryDownloadCurrentBundle_Action)
      .method("Close_Panel", &ServerMessages_Panel_Controller::Close_Panel);
}

void ServerMessages_Panel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* manager = Game_Manager::Instance())
    manager->Controllers._ServerMessages_Panel_Controller = this;
  // A child that is not found gives an empty handle, which showButtons skips, so a layout may lack
  // some of these buttons.
  auto find = [this](const char* name) {
    engine::SceneObject* o = Game_Manager::getChildGameObject(&object(), name);
    return o ? o->handle() : engine::ObjectHandle{};
  };
  exitGameBtn = find("exitGameBtn");
  cancelBtn = find("cancelBtn");
  updateBtn = find("updateBtn");
  retryBtn = find("retryBtn");
  retryBundleDownloadBtn = find("retryBundleDownloadBtn");
  msgTxt = UiTexts::find(&object(), "msgTxt");
}

bool ServerMessages_Panel_Controller::isLoaded() const {
  return PanelParts::isLoaded(_Animations_Controller);
}

void ServerMessages_Panel_Controller::Activate(bool _dismissable) {
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  // Both answers are cleared before the panel loads. A retryPressed left from the previous showing
  // would otherwise end both waits of tryAgain at once.
  cancelPressed = false;
  retryPressed = false;
  if (!_Animations_Controller) return;
  // Remembered so that Close_Panel can undo the same choice.
  _joinedDialogs = _dismissable;
  _Animations_Controller->LoadPanel(
      _dismissable ? Anim::AddToActiveDialogs::Enabled : Anim::AddToActiveDialogs::Disabled, true, true);
}

// Sets all five buttons on each call, so nothing stays visible from the form shown before.
// updateBtn is hidden in every form.
void ServerMessages_Panel_Controller::showButtons(bool exit, bool cancel, bool retry, bool retryDownload) {
  auto set = [](const engine::ObjectHandle& h, bool on) {
    if (engine::SceneObject* o = h.get()) o->setActive(on);
  };
  set(exitGameBtn, exit);
  set(cancelBtn, cancel);
  set(updateBtn, false);
  set(retryBtn, retry);
  set(retryBundleDownloadBtn, retryDownload);
}

void ServerMessages_Panel_Controller::setMessage(const std::string& message) {
  UiTexts::fixed(msgTxt, message, kMessageFontSize);
}

engine::RoutineHandle ServerMessages_Panel_Controller::ShowMessage_withBlocking(const std::string& _message) {
  // No method here clears the flag again, so the first blocking message stays and later calls get
  // an empty handle.
  if (_isShowMessageRunning) return {};
  _isShowMessageRunning = true;
  engine::log::error("ServerMessages_Panel_Controller : \n{}", _message);
  showButtons(true, false, false, false);
  setMessage(_message);
  Activate(false);
  return startRoutine(blockingMessage(Self(this)));
}

// Wakes once per real second, as the master clock is paused behind the panel, and leaves the loop
// only when the panel object is gone.
engine::Routine ServerMessages_Panel_Controller::blockingMessage(Self self) {
  while (self) co_await engine::WaitRealSeconds{1};
}

engine::RoutineHandle ServerMessages_Panel_Controller::showTryAgainMsg_withBlocking(const std::string& _msg,
                                                                                    bool dismissable) {
  // Exactly one way out accompanies retry: cancel when dismissable is true, exit when it is false.
  showButtons(!dismissable, dismissable, true, false);
  setMessage(_msg);
  Activate(dismissable);
  return startRoutine(tryAgain(Self(this)));
}

// Waits in two steps. The second one takes a panel that is not open as an answer, so the first
// lets the opening finish; without it, a panel still on its way in could count as closed. Both
// also end when the panel object is destroyed.
engine::Routine ServerMessages_Panel_Controller::tryAgain(Self self) {
  auto opened = [self] { return !self || self->isLoaded() || self->retryPressed || self->cancelPressed; };
  co_await engine::WaitUntil{opened};
  auto answered = [self] { return !self || self->retryPressed || self->cancelPressed || !self->isOpen(); };
  co_await engine::WaitUntil{answered};
}

void ServerMessages_Panel_Controller::ActivateStartBundleDownloadErrorDetected(const std::string& _message) {
  showButtons(true, false, false, true);
  setMessage(_message);
  Activate(false);
  CommonMethodsClass::giveFocusToButton(retryBundleDownloadBtn.get());
  // The analytics service reports "startBundle_downloadError" once it is part of the game.
  engine::log::warn("ServerMessages_Panel_Controller : \nstart bundle download error: {}", _message);
}

void ServerMessages_Panel_Controller::Retry_Action() {
  // Presses count only once the panel has finished loading, so a tap during the opening animation
  // gives no answer.
  if (!isLoaded()) return;
  retryPressed = true;
  // Activate resets retryPressed but not this count, so it keeps growing over repeated showings.
  ++retrySignalCount;
  Close_Panel();
}

void ServerMessages_Panel_Controller::Cancel_Action() {
  if (!isLoaded()) return;
  cancelPressed = true;
  Close_Panel();
}

// Has no isLoaded check, unlike the other buttons, so the player can quit while the panel is still
// opening.
void ServerMessages_Panel_Controller::Exit_Action() {
  Close_Panel();
  if (Game_Manager* manager = Game_Manager::Instance()) manager->QuitGame();
}

void ServerMessages_Panel_Controller::RetryDownloadCurrentBundle_Action() {
  if (!isLoaded()) return;
  Close_Panel();
  startRoutine(retrySignalLater(Self(this)));
}

// The panel may be destroyed during the delay; the retry signal is then dropped.
engine::Routine ServerMessages_Panel_Controller::retrySignalLater(Self self) {
  co_await engine::WaitRealSeconds{kRetrySignalDelaySeconds};
  if (self) self->sendBundleDownloadRetrySignal();
}

void ServerMessages_Panel_Controller::sendBundleDownloadRetrySignal() {
  Game_Manager* manager = Game_Manager::Instance();
  // Play Asset Delivery gets the retry only when it is switched on and its manager exists; in
  // every other case, a missing Game_Manager included, the asset bundle loader gets it.
  if (manager && manager->usingGooglePlayAssetDeliverySystem && manager->GooglePlayAssetDeliveryMan)
    manager->GooglePlayAssetDeliveryMan->RetryDownloadCurrentBundle();
  else
    AssetBundleManager_Low_APIs::RetryDownloadCurrentBundle();
  // Tells the boot controller, if one is registered, that the retry button was used.
  if (manager)
    if (Preparation_Controller* boot = manager->Controllers.PreparationController.get())
      boot->runOnce_bundleDownload_retryButton = true;
}

void ServerMessages_Panel_Controller::Close_Panel() {
  if (!_Animations_Controller) return;
  // Leaves the dialog list exactly as the opening entered it.
  _Animations_Controller->UnLoadPanel(
      _joinedDialogs ? Anim::RemoveFromActiveDialogs::Enabled : Anim::RemoveFromActiveDialogs::Disabled,
      true);
  // The list entry is gone after the first close, so a repeated close does not ask for its removal
  // again.
  _joinedDialogs = false;
}
