#pragma once
// The trigger inside a bowl: an egg landing in it makes the bowl (the trigger's parent) the
// active one, moves the play camera to the bowl's point, and parents the egg to the bowl
// with firing enabled. Falling back into the active bowl only re-arms the egg.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Active_Bowl_Updater : public engine::Component {
  ZK_COMPONENT(Active_Bowl_Updater)

 public:
  static void describe(engine::ComponentTypeBuilder<Active_Bowl_Updater>& type);

  engine::ObjectHandle _CameraPoint;
  float _CameraLerpTime = 2;
  engine::ObjectHandle Active_Bowl_GameObject;

  void onTriggerEnter(engine::Collider& other) override;
};
