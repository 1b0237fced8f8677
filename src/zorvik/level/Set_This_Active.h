#pragma once
// Placed in the bowl that is active when the level opens: names it the active bowl and
// sends the play camera to its point.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Set_This_Active : public engine::Component {
  ZK_COMPONENT(Set_This_Active)

 public:
  static void describe(engine::ComponentTypeBuilder<Set_This_Active>& type);

  engine::ObjectHandle _CameraPoint;
  float _CameraLerpTime = 2;

  void start() override;
};
