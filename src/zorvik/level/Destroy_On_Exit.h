#pragma once
// The level's bounds: the player's egg leaving it is lost (one life).
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Destroy_On_Exit : public engine::Component {
  ZK_COMPONENT(Destroy_On_Exit)

 public:
  static void describe(engine::ComponentTypeBuilder<Destroy_On_Exit>& type);

  void onTriggerExit(engine::Collider& other) override;
};
