#include "zorvik/level/Clamp_Motion.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

void Clamp_Motion::describe(engine::ComponentTypeBuilder<Clamp_Motion>& type) {
  type.field("minValue", &Clamp_Motion::minValue)
      .field("maxValue", &Clamp_Motion::maxValue)
      .enumField("Selected_Axis", &Clamp_Motion::Selected_Axis, clampAxisNames());
}

void Clamp_Motion::update() {
  engine::Vec3 p = transform().position();
  const int i = static_cast<int>(Selected_Axis);
  // std::clamp wants lo <= hi; a reversed range pins the value to maxValue instead of failing.
  const float clamped = std::min(std::max(p[i], minValue), maxValue);
  if (clamped == p[i]) return;
  p[i] = clamped;
  transform().setPosition(p);
}
