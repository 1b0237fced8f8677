#pragma once
// Steps along a numbered path on request: Move_To_Point(n) blends position and rotation from
// where the object is to point n over lerpTime_Between_Points_In_Seconds (smootherstep).
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"

class Direct_Path_Definition;

class Follow_Path_With_Offset_And_Stepper : public engine::Component {
  ZK_COMPONENT(Follow_Path_With_Offset_And_Stepper)

 public:
  static void describe(engine::ComponentTypeBuilder<Follow_Path_With_Offset_And_Stepper>& type);

  engine::ComponentHandle<Direct_Path_Definition> Path;
  engine::ObjectHandle _currentPoint;
  float Max_Distance_To_Goal = 0.1f;
  engine::Vec3 Offset{0, 0, 0};
  engine::ObjectHandle Reference_Point;
  float lerpTime_Between_Points_In_Seconds = 3;
  float currentLerpTime = 0;
  engine::Vec3 Start_Position{0, 0, 0};
  engine::Vec3 End_Position{0, 0, 0};
  engine::Quat Start_Rotation{1, 0, 0, 0};
  engine::Quat End_Rotation{1, 0, 0, 0};
  int Local_Point_Number = 1;
  engine::ComponentHandleBase _followCameraPoint;

  void Move_To_Point(int Point_Number);

  void awake() override;
  void start() override;
  void fixedUpdate() override;

 private:
  void aimAt(int Point_Number);
};
