#pragma once
// Switches the camera's ride (followCameraPoint) on when an object named triggerName enters,
// then removes its own object half a second later.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class followCameraPoint;

class activate_followCameraPoint_onTriggerEnter : public engine::Component {
  ZK_COMPONENT(activate_followCameraPoint_onTriggerEnter)

 public:
  static void describe(engine::ComponentTypeBuilder<activate_followCameraPoint_onTriggerEnter>& type);

  engine::ComponentHandle<followCameraPoint> _FCP;
  std::string triggerName = "Box_Lid";

  void onTriggerEnter(engine::Collider& other) override;

 private:
  bool _triggered = false;  // once: the object is on its way out
};
