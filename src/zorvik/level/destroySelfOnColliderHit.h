#pragma once
// Destroys its own object when a collider named colliderName enters (an air burst, by default).
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

class destroySelfOnColliderHit : public engine::Component {
  ZK_COMPONENT(destroySelfOnColliderHit)

 public:
  static void describe(engine::ComponentTypeBuilder<destroySelfOnColliderHit>& type);

  std::string colliderName = "Blower_Collider";

  void onTriggerEnter(engine::Collider& other) override;
};
