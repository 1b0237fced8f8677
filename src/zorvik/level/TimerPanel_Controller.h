#pragma once
// The level clock on the HUD: copies the text the level clock writes, while active.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

namespace engine::ui {
class Text;
}

class TimerPanel_Controller : public engine::Component {
  ZK_COMPONENT(TimerPanel_Controller)

 public:
  engine::ObjectHandle _content;
  bool _isActive = false;
  engine::ComponentHandle<engine::ui::Text> timerTxt;

  static void describe(engine::ComponentTypeBuilder<TimerPanel_Controller>& type);
  void awake() override;
  void update() override;

  void Activate();
  void Deactivate();
};
