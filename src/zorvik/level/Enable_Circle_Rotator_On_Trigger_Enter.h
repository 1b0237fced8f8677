/*
 * Component that pairs a rotator handle with the collider name that sets it going; describe()
 * registers both.
 */
#pragma once
// Enables a Circle_Rotator when a collider named _ColliderName enters.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/level/Circle_Rotator.h"

class Enable_Circle_Rotator_On_Trigger_Enter : public engine::Component {
  ZK_COMPONENT(Enable_Circle_Rotator_On_Trigger_Enter)

 public:
  static void describe(engine::ComponentTypeBuilder<Enable_Circle_Rotator_On_Trigger_Enter>& type);

  // May be left empty; entering then has no effect.
  engine::ComponentHandle<Circle_Rotator> _Circle_Rotator;
  // This default applies unless the field is set.
  std::string _ColliderName = "The_Egg(Clone)";

  void onTriggerEnter(engine::Collider& other) override;
};
