#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}

// Asks whether to skip the start-up guide; "yes" ends the guide and tells analytics it
// was skipped.
class skipStartupGuide_panelController : public Panel_Controller {
  ZK_COMPONENT(skipStartupGuide_panelController)

 public:
  static constexpr const char* kSkippedEvent = "startupGuide_skipped";

  float Master_TimeScale = 1;
  engine::ComponentHandle<engine::ui::Text> msgTxt;
  engine::ComponentHandle<engine::ui::Text> yesBtnTxt;
  engine::ComponentHandle<engine::ui::Text> noBtnTxt;

  static void describe(engine::ComponentTypeBuilder<skipStartupGuide_panelController>& type);
  void awake() override;
  void start() override;

  void Activate() { open(); }
  void Close_Panel() { close(); }
  void Yes_Action();
};
