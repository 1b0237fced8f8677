#pragma once
// The play camera's glide: when a new bowl becomes active the camera travels from its
// pose of that moment to the bowl's camera point, eased by smootherstep, then keeps
// sitting on that point (a moving point is followed live).
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"

class Follow_Active_Bowl : public engine::Component {
  ZK_COMPONENT(Follow_Active_Bowl)

 public:
  static void describe(engine::ComponentTypeBuilder<Follow_Active_Bowl>& type);

  engine::Vec3 Offset{0, 0, 0};
  bool _isRunning = false;
  engine::ObjectHandle CameraPoint_Transform;
  float currentLerpTime = 0;
  engine::Vec3 Start_Position{0, 0, 0};
  engine::Vec3 End_Position{0, 0, 0};
  engine::Quat Start_Rotation{1, 0, 0, 0};
  engine::Quat End_Rotation{1, 0, 0, 0};
  float _CameraLerpTime = 2;
  engine::Component* followCameraPoint() const;

  // Starts a new glide to the level controller's current camera point.
  void Update_Location();

  void awake() override;
  void start() override;
  void update() override;

 private:
  engine::ComponentHandleBase _followCameraPoint;
};
