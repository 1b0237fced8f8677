#pragma once
// Makes its object follow the Delimiter object along one world axis, inside
// [minValue, maxValue]; the other two coordinates stay. Every frame.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/level/ClampAxis.h"

class Clamp_Motion_By_Delimiter : public engine::Component {
  ZK_COMPONENT(Clamp_Motion_By_Delimiter)

 public:
  static void describe(engine::ComponentTypeBuilder<Clamp_Motion_By_Delimiter>& type);

  engine::ObjectHandle Delimiter;
  float minValue = 0;
  float maxValue = 0;
  clampAxis Selected_Axis = clampAxis::y;

  void update() override;
};
