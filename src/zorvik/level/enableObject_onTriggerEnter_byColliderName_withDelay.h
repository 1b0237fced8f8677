#pragma once
// Activates objectToEnable startDelay game seconds after a collider named colliderName enters; leaving
// the scene or deactivating this object first cancels it.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class enableObject_onTriggerEnter_byColliderName_withDelay : public engine::Component {
  ZK_COMPONENT(enableObject_onTriggerEnter_byColliderName_withDelay)

 public:
  static void describe(
      engine::ComponentTypeBuilder<enableObject_onTriggerEnter_byColliderName_withDelay>& type);

  std::string colliderName = "The_Egg(Clone)";
  engine::ObjectHandle objectToEnable;
  float startDelay = 0;

  void EnableObject();
  void onTriggerEnter(engine::Collider& other) override;
};
