#pragma once
// The shaft cannon's mouth: an egg entering loads the cannon (even while this component
// is disabled, as the shaft cannon's mouth always has).
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Cannon_2_Controller;

class Load_Cannon_2_On_Trigger_Enter : public engine::Component {
  ZK_COMPONENT(Load_Cannon_2_On_Trigger_Enter)

 public:
  static void describe(engine::ComponentTypeBuilder<Load_Cannon_2_On_Trigger_Enter>& type);

  engine::ComponentHandle<Cannon_2_Controller> _Cannon_2_Controller;

  void onTriggerEnter(engine::Collider& other) override;
};
