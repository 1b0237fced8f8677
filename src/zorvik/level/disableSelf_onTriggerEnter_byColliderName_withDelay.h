#pragma once
// Deactivates its own object startDelay game seconds after a collider named colliderName enters.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class disableSelf_onTriggerEnter_byColliderName_withDelay : public engine::Component {
  ZK_COMPONENT(disableSelf_onTriggerEnter_byColliderName_withDelay)

 public:
  static void describe(
      engine::ComponentTypeBuilder<disableSelf_onTriggerEnter_byColliderName_withDelay>& type);

  std::string colliderName = "The_Egg(Clone)";
  float startDelay = 0;

  void disableSelf();
  void onTriggerEnter(engine::Collider& other) override;
};
