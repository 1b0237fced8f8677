/*
 * Component that links this trigger to a second collider through a handle, with no filter on who
 * enters.
 */
#pragma once
// Enables ColliderToEnable when anything enters.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/physics/Collider.h"

class Enable_Collider_On_Trigger_Enter : public engine::Component {
  ZK_COMPONENT(Enable_Collider_On_Trigger_Enter)

 public:
  static void describe(engine::ComponentTypeBuilder<Enable_Collider_On_Trigger_Enter>& type);

  // May be left empty; entering then has no effect.
  engine::ComponentHandle<engine::Collider> ColliderToEnable;

  void onTriggerEnter(engine::Collider& other) override;
};
