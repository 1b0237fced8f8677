#pragma once
// "Please wait" while a rewarded video plays or the player's data is deleted: the message
// with dots that come and go. It stops the level but does not join the dialog list, and
// the back key waits while it shows.
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}

class Verifing_Panel_Controller : public Panel_Controller {
  ZK_COMPONENT(Verifing_Panel_Controller)

 public:
  static constexpr const char* kDefaultMessage = "Verifing";
  static constexpr int kDots = 4;
  static constexpr double kDotSeconds = 0.5;

  engine::ComponentHandle<engine::ui::Text> msgTxt;
  bool _isWaitingRunning = false;
  engine::RoutineHandle WaitingCoroutine;

  static void describe(engine::ComponentTypeBuilder<Verifing_Panel_Controller>& type);
  void awake() override;

  void Activate(const std::string& msg = kDefaultMessage);
  void Deactivate();
  void Close_Panel();

 private:
  static engine::Routine dots(engine::ComponentHandle<Verifing_Panel_Controller> self, std::string message);
};
