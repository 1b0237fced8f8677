#pragma once
// Starts a waiting Follow_Path when an object named triggerName (a box lid) touches it,
// then removes itself half a second later.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Follow_Path;

class activate_followPath_onTriggerEnter : public engine::Component {
  ZK_COMPONENT(activate_followPath_onTriggerEnter)

 public:
  static void describe(engine::ComponentTypeBuilder<activate_followPath_onTriggerEnter>& type);

  engine::ComponentHandle<Follow_Path> _FP;
  std::string triggerName = "Box_Lid";

  void onTriggerEnter(engine::Collider& other) override;
};
