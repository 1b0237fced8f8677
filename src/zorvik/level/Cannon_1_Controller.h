#pragma once
// The rotating cannon: swallows an egg that drops into its mouth, turns clockwise while the
// screen is held (when HoldToRotate is set), and on release shoots the egg along its barrel
// (the body's +Y axis) with FiringForce held for one physics step. Sits on a child of the
// cannon body, which acts as the bowl.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/level/TapGesture.h"

namespace engine {
class SkinnedMeshRenderer;
}

class Cannon_1_Controller : public engine::Component {
  ZK_COMPONENT(Cannon_1_Controller)

 public:
  static void describe(engine::ComponentTypeBuilder<Cannon_1_Controller>& type);

  engine::ComponentHandle<engine::SkinnedMeshRenderer> CannonMesh;
  float FiringForce = 7500;
  bool HoldToRotate = false;
  bool GravityOnEgg = true;
  float RotateSpeed = 50;
  engine::ObjectHandle _CameraPoint;
  float _CameraLerpTime = 2;
  engine::ObjectHandle BodyCollider;
  engine::ObjectHandle Active_Bowl_GameObject;
  bool Raycast_Object_Hit = false;
  bool _isRunning = false;
  bool _isRunning_2 = false;
  float _maxDistance = 30;

  // Takes the live egg into the barrel; called by the mouth trigger.
  void Load_Cannon();

  void update() override;
  void fixedUpdate() override;

 private:
  engine::Routine loadAnimation();
  engine::Routine fireAnimation();
  void setMouth(float weight);
  void fire();

  TapGesture _gesture;
};
