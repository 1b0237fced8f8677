#pragma once
// Keeps its object's world coordinate on one axis inside [minValue, maxValue], every frame.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "zorvik/level/ClampAxis.h"

class Clamp_Motion : public engine::Component {
  ZK_COMPONENT(Clamp_Motion)

 public:
  static void describe(engine::ComponentTypeBuilder<Clamp_Motion>& type);

  float minValue = 0;
  float maxValue = 0;
  clampAxis Selected_Axis = clampAxis::y;

  void update() override;
};
