#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}

// The blocking message panel for problems the player must act on, mostly failed
// downloads during boot. Its forms differ only in the buttons they show: the message
// with exit only (the game cannot go on), try again with cancel or exit, and the
// start-content download error with retry-download and exit.
class ServerMessages_Panel_Controller : public Panel_Controller {
  ZK_COMPONENT(ServerMessages_Panel_Controller)

 public:
  static constexpr int kMessageFontSize = 27;
  static constexpr double kRetrySignalDelaySeconds = 1;

  engine::ObjectHandle exitGameBtn;
  engine::ObjectHandle cancelBtn;
  engine::ObjectHandle updateBtn;
  engine::ObjectHandle retryBtn;
  engine::ObjectHandle retryBundleDownloadBtn;
  engine::ComponentHandle<engine::ui::Text> msgTxt;
  bool _isShowMessageRunning = false;
  int retrySignalCount = 0;
  bool cancelPressed = false;
  bool retryPressed = false;

  static void describe(engine::ComponentTypeBuilder<ServerMessages_Panel_Controller>& type);
  void awake() override;

  // Opens in front with the master clock paused; only a dismissable panel joins the
  // active-dialog list, so the back key can close it.
  void Activate(bool _dismissable);
  // The message with the exit button only; the routine never ends (the player can only
  // quit). A second call while one runs ends at once.
  engine::RoutineHandle ShowMessage_withBlocking(const std::string& _message);
  // The message with retry and either cancel (dismissable) or exit; the routine ends when
  // retry or cancel is pressed or the panel closes. The caller reads retryPressed.
  engine::RoutineHandle showTryAgainMsg_withBlocking(const std::string& _msg, bool dismissable);
  // The start-content download error form: retry-download (focused) and exit.
  void ActivateStartBundleDownloadErrorDetected(const std::string& _message);

  void Retry_Action();
  void Cancel_Action();
  void Exit_Action();
  void RetryDownloadCurrentBundle_Action();
  void sendBundleDownloadRetrySignal();
  void Close_Panel();

  bool isLoaded() const;

 private:
  using Self = engine::ComponentHandle<ServerMessages_Panel_Controller>;
  static engine::Routine blockingMessage(Self self);
  static engine::Routine tryAgain(Self self);
  static engine::Routine retrySignalLater(Self self);
  void showButtons(bool exit, bool cancel, bool retry, bool retryDownload);
  void setMessage(const std::string& message);

  bool _joinedDialogs = false;
};
