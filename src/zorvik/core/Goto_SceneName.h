#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

// Bound to a button: loads `sceneName` through the loading panel.
class Goto_SceneName : public engine::Component {
  ZK_COMPONENT(Goto_SceneName)

 public:
  std::string sceneName;
  static void describe(engine::ComponentTypeBuilder<Goto_SceneName>& type);
  void Go();
};
