#pragma once
// The short welcome-back line with the player's name, shown at most once a run, for three
// seconds, outside the dialog list.
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}

class WelcomePanel_Controller : public Panel_Controller {
  ZK_COMPONENT(WelcomePanel_Controller)

 public:
  static constexpr double kShowSeconds = 3.0;

  int _activationCounter = 0;
  engine::ComponentHandle<engine::ui::Text> msgTxt;

  static void describe(engine::ComponentTypeBuilder<WelcomePanel_Controller>& type);
  void awake() override;

  void ActivateLater(double _seconds);
  void Activate();
  void Close_Panel();
  // The message for the player's name in the current language.
  static std::string welcomeLine(const std::string& playerName);

 private:
  using Self = engine::ComponentHandle<WelcomePanel_Controller>;
  static engine::Routine Run(Self self, double delay);
};
