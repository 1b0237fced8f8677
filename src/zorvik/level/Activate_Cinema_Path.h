#pragma once
// Starts a waiting Follow_Cinema_Path when an object named triggerName (a box lid) enters,
// then removes its own object half a second later.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Follow_Cinema_Path;

class Activate_Cinema_Path : public engine::Component {
  ZK_COMPONENT(Activate_Cinema_Path)

 public:
  static void describe(engine::ComponentTypeBuilder<Activate_Cinema_Path>& type);

  engine::ComponentHandle<Follow_Cinema_Path> _Path;
  std::string triggerName = "Box_Lid";

  void onTriggerEnter(engine::Collider& other) override;

 private:
  bool _triggered = false;  // once: the object is on its way out
};
