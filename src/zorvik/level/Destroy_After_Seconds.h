#pragma once
// Removes its own object secondsToDestroy game seconds after it starts (effects clean up after
// themselves).
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Destroy_After_Seconds : public engine::Component {
  ZK_COMPONENT(Destroy_After_Seconds)

 public:
  static void describe(engine::ComponentTypeBuilder<Destroy_After_Seconds>& type);

  float secondsToDestroy = 2;

  void start() override;
};
