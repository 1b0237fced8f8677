#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

// A control that closes the topmost dialog, as the back key does.
class ActivePanelCloser_Controller : public engine::Component {
  ZK_COMPONENT(ActivePanelCloser_Controller)

 public:
  static void describe(engine::ComponentTypeBuilder<ActivePanelCloser_Controller>& type);
  void awake() override;

  void Activate() { object().setActive(true); }
  void Deactivate() { object().setActive(false); }
  // Runs the back-key handling when at least one dialog is open.
  void CloseActivePanel();
};
