#pragma once
// An obstacle that vanishes when a bowl is blown into it (the bowl's "Blower_Collider").
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

class Destroy_On_Bowl_Collider_Hit : public engine::Component {
  ZK_COMPONENT(Destroy_On_Bowl_Collider_Hit)

 public:
  void onTriggerEnter(engine::Collider& other) override;
};
