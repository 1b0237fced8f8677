#pragma once
// Names an object whose components a trigger was meant to enable; entering does nothing
// (level files carry it, so it loads and stays inert).
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Enable_Component_On_Trigger_Enter : public engine::Component {
  ZK_COMPONENT(Enable_Component_On_Trigger_Enter)

 public:
  static void describe(engine::ComponentTypeBuilder<Enable_Component_On_Trigger_Enter>& type);

  engine::ObjectHandle objectWithComponents;
};
