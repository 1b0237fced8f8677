#pragma once
// Value tells whether a collider named OtherColliderName is inside (read by the catching flippers).
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Detect_On_Trigger_Stay : public engine::Component {
  ZK_COMPONENT(Detect_On_Trigger_Stay)

 public:
  static void describe(engine::ComponentTypeBuilder<Detect_On_Trigger_Stay>& type);

  bool Value = false;
  std::string OtherColliderName = "The_Egg(Clone)";
  bool onTriggerEnterFlag = false;

  bool Result() const { return Value; }
  void resetTrigger() { Value = false; }
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};
