#pragma once
// The hint of early levels: a second after the level starts the tapping hand appears, half a
// second later the tossing egg.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

namespace engine {
class Animator;
}

class Helper_Tap_To_Toss : public engine::Component {
  ZK_COMPONENT(Helper_Tap_To_Toss)

 public:
  static void describe(engine::ComponentTypeBuilder<Helper_Tap_To_Toss>& type);

  engine::ComponentHandle<engine::Animator> tapHandAnimator;
  engine::ComponentHandle<engine::Animator> tossTheEggAnimator;
  bool _isRunning = false;

  void start() override;

 private:
  engine::Routine show();
};
