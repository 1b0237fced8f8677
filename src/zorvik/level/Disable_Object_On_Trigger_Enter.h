/*
 * Component that links a trigger to another object through a handle and does not filter by who
 * enters.
 */
#pragma once
// Deactivates objectToDisable when anything enters.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Disable_Object_On_Trigger_Enter : public engine::Component {
  ZK_COMPONENT(Disable_Object_On_Trigger_Enter)

 public:
  static void describe(engine::ComponentTypeBuilder<Disable_Object_On_Trigger_Enter>& type);

  // May be left empty; the handler tests it first.
  engine::ObjectHandle objectToDisable;

  void onTriggerEnter(engine::Collider& other) override;
};
