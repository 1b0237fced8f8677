#pragma once
// The rotating cannon: swallows an egg that drops into its mouth, turns clockwise while the
// screen is held (when HoldToRotate is set), and on release shoots the egg along its barrel
// with FiringForce held for one physics step. The mouth closes on loading and opens on firing.
#include "zorvik/level/Cannon.h"

namespace engine {
class SkinnedMeshRenderer;
}

class Cannon_1_Controller : public Cannon {
  ZK_COMPONENT(Cannon_1_Controller)

 public:
  static void describe(engine::ComponentTypeBuilder<Cannon_1_Controller>& type);

  engine::ComponentHandle<engine::SkinnedMeshRenderer> CannonMesh;  // blend shape 0: 0 open, 100 closed
  bool HoldToRotate = false;
  float RotateSpeed = 50;  // degrees a second

 protected:
  void aim(engine::SceneObject& body) override;
  engine::Routine loadAnimation() override;
  engine::Routine fireAnimation() override;

 private:
  void setMouth(float weight);
};
