/*
 * Takes one world coordinate from the Delimiter each frame, limits it and writes it to its own
 * object if it differs. Without a Delimiter the object is left alone.
 */
#include "zorvik/level/Clamp_Motion_By_Delimiter.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

void Clamp_Motion_By_Delimiter::describe(engine::ComponentTypeBuilder<Clamp_Motion_By_Delimiter>& type) {
  using C = Clamp_Motion_By_Delimiter;
  type.field("Delimiter", &C::Delimiter)
      .field("minValue", &C::minValue)
      .field("maxValue", &C::maxValue)
      .enumField("Selected_Axis", &C::Selected_Axis, clampAxisNames());
}

void Clamp_Motion_By_Delimiter::update() {
  if (!Delimiter) return;
  const int i = static_cast<int>(Selected_Axis);
  engine::Vec3 p = transform().position();
  // The upper limit is applied last, so a reversed range yields maxValue: 7 with limits 5 and 2
  // gives 2.
  const float v = std::min(std::max(Delimiter->transform().position()[i], minValue), maxValue);
  if (v == p[i]) return;
  p[i] = v;
  transform().setPosition(p);
}
