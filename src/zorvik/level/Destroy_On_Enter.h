#pragma once
// A kill volume: the player's egg entering it is lost (one life).
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Destroy_On_Enter : public engine::Component {
  ZK_COMPONENT(Destroy_On_Enter)

 public:
  static void describe(engine::ComponentTypeBuilder<Destroy_On_Enter>& type);

  void onTriggerEnter(engine::Collider& other) override;
};
