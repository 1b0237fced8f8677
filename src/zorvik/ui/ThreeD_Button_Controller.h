#pragma once
#include "engine/anim/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

// Flips its state machine's "isPressed" whenever the primary pointer is released
// anywhere on the screen.
class ThreeD_Button_Controller : public engine::Component {
  ZK_COMPONENT(ThreeD_Button_Controller)

 public:
  engine::ComponentHandle<engine::Animator> _Animator;

  void start() override;
  void update() override;
};
