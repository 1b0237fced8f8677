/*
 * Component that links a trigger to another object, which may be inactive until something enters.
 */
#pragma once
// Activates objectToEnable when anything enters.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Enable_Object_On_Trigger_Enter : public engine::Component {
  ZK_COMPONENT(Enable_Object_On_Trigger_Enter)

 public:
  static void describe(engine::ComponentTypeBuilder<Enable_Object_On_Trigger_Enter>& type);

  // May be left empty; the handler tests it first.
  engine::ObjectHandle objectToEnable;

  void onTriggerEnter(engine::Collider& other) override;
};
