#pragma once
// A ride for the play camera: while switched on (by activate_followCameraPoint_onTriggerEnter)
// and activatingBowl is the active bowl, the camera sits on cameraPoint, a viewpoint that a
// Follow_Cinema_Path carries along its path. It writes the pose late in the frame, after the
// bowl glide, so during a ride the camera ends every frame on the travelling point.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"

class Follow_Cinema_Path;
class Direct_Path_Definition;
class Catch_And_Flip;

class followCameraPoint : public engine::Component {
  ZK_COMPONENT(followCameraPoint)

 public:
  static void describe(engine::ComponentTypeBuilder<followCameraPoint>& type);

  engine::Vec3 Offset{0, 0, 0};
  engine::ObjectHandle cameraPoint;
  engine::ObjectHandle activatingBowl;
  engine::ComponentHandle<Follow_Cinema_Path> _followCinemaPath;
  engine::ComponentHandle<Direct_Path_Definition> _cinemaPath;
  engine::ComponentHandle<Catch_And_Flip> _catchAndFlipComp;

  // The camera rides this frame (all references found, the path usable, the bowl active).
  bool riding() const;

  void awake() override;
  void lateUpdate() override;
};
