#pragma once
// The rotating cannon's mouth: an egg entering loads the cannon (while this is enabled),
// except the one it is firing out.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Cannon_1_Controller;

class Load_Cannon_1_On_Trigger_Enter : public engine::Component {
  ZK_COMPONENT(Load_Cannon_1_On_Trigger_Enter)

 public:
  static void describe(engine::ComponentTypeBuilder<Load_Cannon_1_On_Trigger_Enter>& type);

  engine::ComponentHandle<Cannon_1_Controller> _Cannon_1_Controller;

  void onTriggerEnter(engine::Collider& other) override;
};
