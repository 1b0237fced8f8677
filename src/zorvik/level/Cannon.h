#pragma once
// What both cannons share. Sits on a child of the cannon body, which acts as the bowl; the
// barrel is the body's +Y axis. Loading (by the mouth trigger) makes the body the active
// bowl, camera included, and holds the live egg passive at the body's origin; the launch tap
// is read in the physics step and fires only while neither the load nor the fire animation
// runs. The kinds differ in their animations and in aiming.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/level/TapGesture.h"

class Cannon : public engine::Component {
 public:
  float FiringForce = 7500;
  bool GravityOnEgg = true;
  engine::ObjectHandle _CameraPoint;
  float _CameraLerpTime = 2;
  engine::ObjectHandle BodyCollider;  // the solid body, hidden while an egg is inside
  engine::ObjectHandle Active_Bowl_GameObject;
  bool Raycast_Object_Hit = false;  // the current tap's press was over the interface
  bool _isRunning = false;          // the load animation runs
  bool _isRunning_2 = false;        // the fire animation runs
  float _maxDistance = 30;

  template <class T>
  static void describeCannon(engine::ComponentTypeBuilder<T>& type) {
    type.field("FiringForce", static_cast<float T::*>(&Cannon::FiringForce))
        .field("GravityOnEgg", static_cast<bool T::*>(&Cannon::GravityOnEgg))
        .field("_CameraPoint", static_cast<engine::ObjectHandle T::*>(&Cannon::_CameraPoint))
        .field("_CameraLerpTime", static_cast<float T::*>(&Cannon::_CameraLerpTime))
        .field("BodyCollider", static_cast<engine::ObjectHandle T::*>(&Cannon::BodyCollider))
        .field("_maxDistance", static_cast<float T::*>(&Cannon::_maxDistance))
        .method("Load_Cannon", &Cannon::Load_Cannon);
  }

  // Takes the live egg into the barrel and starts the load animation; called by the mouth
  // trigger. Without an egg only the active bowl and camera change.
  void Load_Cannon();

  void update() override;
  void fixedUpdate() override;

 protected:
  // The first half of loading; false when there was no egg to take.
  bool centerEgg();
  // Each physics step while the body is the active bowl, before the tap is looked at.
  virtual void aim(engine::SceneObject& /*body*/) {}
  virtual engine::Routine loadAnimation() = 0;
  virtual engine::Routine fireAnimation() = 0;

 private:
  void fire();

  TapGesture _gesture;
};
