#pragma once
// The launched power-up's own countdown: one tick a real second (held while the game is
// stopped or a dialog is open), the effect switched on for its ticks and off after them.
// The kind comes from the name of the template the item was made from.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Text;
}

class Extras_Item_Controller : public engine::Component {
  ZK_COMPONENT(Extras_Item_Controller)

 public:
  static constexpr const char* kTimeSlowerItem = "timeSlowerItem";
  static constexpr const char* kPathShowerItem = "pathShowerItem";
  static constexpr double kPulseSeconds = 0.5;
  static constexpr float kPulseScale = 1.25f;

  engine::ObjectHandle digitalTimer;
  engine::ComponentHandle<engine::ui::Text> timerTxt, pulseTxt;
  int _effectTimeInSeconds = 0;
  int _minutes = 0;
  int _seconds = 0;
  bool _isRunning = false;

  static void describe(engine::ComponentTypeBuilder<Extras_Item_Controller>& type);
  void awake() override;

  // Reads the effect's duration; false (logged) for an item of no known kind.
  bool Initiate();
  // Switches the effect on, counts the duration down and switches it off.
  engine::Routine Run();
  bool isTimeSlower() const;
  // "m:s" without leading zeros.
  static std::string clockText(int seconds);

 private:
  void switchEffect(bool on) const;
  bool _known = false;
};
