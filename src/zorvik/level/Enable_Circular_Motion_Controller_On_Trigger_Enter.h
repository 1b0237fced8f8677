/*
 * Component that pairs a motion controller handle with the collider name that sets it going;
 * describe() registers both.
 */
#pragma once
// Enables a Circular_Motion_Controller when a collider named _ColliderName enters.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/level/Circular_Motion_Controller.h"

class Enable_Circular_Motion_Controller_On_Trigger_Enter : public engine::Component {
  ZK_COMPONENT(Enable_Circular_Motion_Controller_On_Trigger_Enter)

 public:
  static void describe(
      engine::ComponentTypeBuilder<Enable_Circular_Motion_Controller_On_Trigger_Enter>& type);

  // May be left empty; the handler tests it before use.
  engine::ComponentHandle<Circular_Motion_Controller> _Circular_Motion_Controller;
  // This default applies unless the field is set.
  std::string _ColliderName = "The_Egg(Clone)";

  void onTriggerEnter(engine::Collider& other) override;
};
