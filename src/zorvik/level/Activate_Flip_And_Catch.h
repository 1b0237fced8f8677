#pragma once
// A trigger on the way of a moving bowl: when the bowl reaches it, the bowl's catching
// flipper (Flip_And_Catch) is switched on, so it only catches once the bowl is in place.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Flip_And_Catch;

class Activate_Flip_And_Catch : public engine::Component {
  ZK_COMPONENT(Activate_Flip_And_Catch)

 public:
  static void describe(engine::ComponentTypeBuilder<Activate_Flip_And_Catch>& type);

  engine::ObjectHandle The_Bowl;
  engine::ComponentHandle<Flip_And_Catch> _Flip_And_Catch;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
};
