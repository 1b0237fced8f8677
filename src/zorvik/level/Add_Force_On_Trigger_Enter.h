#pragma once
// A kick: whatever enters this trigger gets the upward force forceToAdd (held for one
// physics step) on its body. A collider without a body is left alone.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

class Add_Force_On_Trigger_Enter : public engine::Component {
  ZK_COMPONENT(Add_Force_On_Trigger_Enter)

 public:
  static void describe(engine::ComponentTypeBuilder<Add_Force_On_Trigger_Enter>& type);

  float forceToAdd = 5000;

  void onTriggerEnter(engine::Collider& other) override;
};
