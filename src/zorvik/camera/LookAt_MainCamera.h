#pragma once
// A billboard: its forward axis points at the main camera, world up kept as up.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class LookAt_MainCamera : public engine::Component {
  ZK_COMPONENT(LookAt_MainCamera)

 public:
  static void describe(engine::ComponentTypeBuilder<LookAt_MainCamera>& type);

  bool faceOnly = false;
  engine::ObjectHandle _Camera;

  void start() override;
  void update() override;
};
