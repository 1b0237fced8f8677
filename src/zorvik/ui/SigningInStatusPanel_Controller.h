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

// Shows a manual game-services sign-in under way ("Signing-In. Please wait." with running
// dots) and its outcome, which stays two seconds before the panel closes. It does not take
// part in the active-dialog list: the back key cannot close it while the sign-in runs.
class SigningInStatusPanel_Controller : public Panel_Controller {
  ZK_COMPONENT(SigningInStatusPanel_Controller)

 public:
  static constexpr const char* kWaitingText = "Signing-In. Please wait.";
  static constexpr const char* kSucceededText = "Signing-In Succeeded :)";
  static constexpr const char* kFailedText = "Signing-In Failed !";
  static constexpr double kDotSeconds = 0.5;
  static constexpr double kOutcomeSeconds = 2;

  engine::ComponentHandle<engine::ui::Text> msgTxt;
  bool _isWaitingRunning = false;
  bool _isChecking = false;

  static void describe(engine::ComponentTypeBuilder<SigningInStatusPanel_Controller>& type);
  void awake() override;

  void Activate();
  void SignIn_Succeeded() { showOutcome(kSucceededText); }
  void SignIn_Failed() { showOutcome(kFailedText); }
  void Deactivate();
  void Close_Panel();

  std::string message() const;

 private:
  using Self = engine::ComponentHandle<SigningInStatusPanel_Controller>;
  static engine::Routine dots(Self self);
  static engine::Routine closeLater(Self self);
  void stopWaiting();
  void showOutcome(const char* text);
  void setText(const std::string& text);

  engine::RoutineHandle WaitingCoroutine;
  engine::RoutineHandle _closeRoutine;
};
