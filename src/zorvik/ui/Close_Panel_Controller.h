#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

// Hides its own object (a close button's target).
class Close_Panel_Controller : public engine::Component {
  ZK_COMPONENT(Close_Panel_Controller)

 public:
  static void describe(engine::ComponentTypeBuilder<Close_Panel_Controller>& type) {
    type.method("Close", &Close_Panel_Controller::Close);
  }
  void Close();
};
