#pragma once
// Sets the trigger Trigger_Name once, at start, on the animator of its own object.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

namespace engine {
class Animator;
}

class Play_Animation : public engine::Component {
  ZK_COMPONENT(Play_Animation)

 public:
  static void describe(engine::ComponentTypeBuilder<Play_Animation>& type);

  engine::ComponentHandle<engine::Animator> _Animator;
  std::string Trigger_Name;

  void start() override;
};
