#pragma once
// A trigger that tips its catch-and-flip bowl down when the egg enters.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Catch_And_Flip;

class onTriggerEnter_flipDown : public engine::Component {
  ZK_COMPONENT(onTriggerEnter_flipDown)

 public:
  static void describe(engine::ComponentTypeBuilder<onTriggerEnter_flipDown>& type);

  engine::ComponentHandle<Catch_And_Flip> _catchAndFlip;

  void onTriggerEnter(engine::Collider& other) override;
};
