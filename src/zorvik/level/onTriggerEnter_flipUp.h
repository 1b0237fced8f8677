#pragma once
// A trigger that turns its catch-and-flip bowl up again, lifting the egg, when the egg enters.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Catch_And_Flip;

class onTriggerEnter_flipUp : public engine::Component {
  ZK_COMPONENT(onTriggerEnter_flipUp)

 public:
  static void describe(engine::ComponentTypeBuilder<onTriggerEnter_flipUp>& type);

  engine::ComponentHandle<Catch_And_Flip> _catchAndFlip;

  void onTriggerEnter(engine::Collider& other) override;
};
