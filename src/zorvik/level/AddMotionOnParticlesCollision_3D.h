#pragma once
// The line-constrained particle receiver under the name some scenes use; it behaves the same.
#include "zorvik/level/AddMotionOnParticlesCollision.h"

class AddMotionOnParticlesCollision_3D : public AddMotionOnParticlesCollision {
  ZK_COMPONENT(AddMotionOnParticlesCollision_3D)

 public:
  static void describe(engine::ComponentTypeBuilder<AddMotionOnParticlesCollision_3D>& type);
};
