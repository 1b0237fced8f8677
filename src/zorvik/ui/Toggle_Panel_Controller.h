#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/ui/Generic_Panel_Controller.h"

// Shows its panel when hidden and hides it when shown.
class Toggle_Panel_Controller : public engine::Component {
  ZK_COMPONENT(Toggle_Panel_Controller)

 public:
  engine::ComponentHandle<Generic_Panel_Controller> Panel_Controller;

  static void describe(engine::ComponentTypeBuilder<Toggle_Panel_Controller>& type);
  void Toggle_Panel();
};
