#pragma once
// Deactivates its own object Seconds of game time after start.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

class Disable_Object_In_Seconds : public engine::Component {
  ZK_COMPONENT(Disable_Object_In_Seconds)

 public:
  static void describe(engine::ComponentTypeBuilder<Disable_Object_In_Seconds>& type);

  float Seconds = 0;

  void Disable_Object();
  void start() override;
};
