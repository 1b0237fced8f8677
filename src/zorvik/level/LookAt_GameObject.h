#pragma once
// Turns its object to face _TargetTransform every frame.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class LookAt_GameObject : public engine::Component {
  ZK_COMPONENT(LookAt_GameObject)

 public:
  static void describe(engine::ComponentTypeBuilder<LookAt_GameObject>& type);

  engine::ObjectHandle _TargetTransform;

  void update() override;
};
