/*
 * Component that pairs an object handle with the collider name that activates it; describe()
 * registers both.
 */
#pragma once
// Activates objectToEnable when a collider named _ColliderName enters.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Enable_Object_On_Trigger_Enter_ByName : public engine::Component {
  ZK_COMPONENT(Enable_Object_On_Trigger_Enter_ByName)

 public:
  static void describe(engine::ComponentTypeBuilder<Enable_Object_On_Trigger_Enter_ByName>& type);

  std::string _ColliderName = "The_Egg(Clone)";
  // May be left empty; a matching entry then has no effect.
  engine::ObjectHandle objectToEnable;

  void onTriggerEnter(engine::Collider& other) override;
};
