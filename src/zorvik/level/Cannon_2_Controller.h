#pragma once
// The shaft cannon: swallows an egg, lowers its loading shaft, and on a tap shoots the egg
// along its barrel (the body's +Y axis); the barrel keeps its placed orientation.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/level/TapGesture.h"

class Cannon_2_Controller : public engine::Component {
  ZK_COMPONENT(Cannon_2_Controller)

 public:
  static void describe(engine::ComponentTypeBuilder<Cannon_2_Controller>& type);

  engine::ObjectHandle LoadingShaft;
  float FiringForce = 7500;
  bool AutoFire = false;
  bool GravityOnEgg = true;
  engine::ObjectHandle _CameraPoint;
  float _CameraLerpTime = 2;
  engine::ObjectHandle BodyCollider;
  engine::ObjectHandle Active_Bowl_GameObject;
  bool Raycast_Object_Hit = false;
  bool _isRunning = false;
  bool _isRunning_2 = false;
  float _maxDistance = 30;

  void Load_Cannon();
  // The first half of loading: active bowl, camera and the egg held in the barrel.
  bool Center_Egg();

  void update() override;
  void fixedUpdate() override;

 private:
  engine::Routine moveShaft(bool down);

  TapGesture _gesture;
};
