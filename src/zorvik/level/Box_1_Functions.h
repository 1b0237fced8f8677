#pragma once
// A locked box opened by its own animation: each event of the opening clip calls one of the
// methods below (locks and laces spring open, sparks fly, the box bursts and goes).
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/TemplateRef.h"

namespace engine {
class Animator;
}

class Box_1_Functions : public engine::Component {
  ZK_COMPONENT(Box_1_Functions)

 public:
  static constexpr double kKillSeconds = 0.8;

  static void describe(engine::ComponentTypeBuilder<Box_1_Functions>& type);

  engine::ComponentHandle<engine::Animator> leftLockAnimator;
  engine::ComponentHandle<engine::Animator> rightLockAnimator;
  engine::ComponentHandle<engine::Animator> leftLaceAnimator;
  engine::ComponentHandle<engine::Animator> rightLaceAnimator;
  engine::TemplateRef unlockParticles;
  engine::TemplateRef boxParticles;
  engine::ObjectHandle rightParticlesPosition;
  engine::ObjectHandle leftParticlesPosition;
  engine::ObjectHandle boxParticlesPostion;

  void Animate_Left_Lock();
  void Animate_Right_Lock();
  void Animate_Left_Lace();
  void Animate_Right_Lace();
  void Instantiate_Unlock_Particles_Left();
  void Instantiate_Unlock_Particles_Right();
  void Instantiate_Box_Open_Particles();
  void Kill_Box();
  void DoNothing() {}

 private:
  void spawnAt(const engine::TemplateRef& effect, const engine::ObjectHandle& marker);
};
