#pragma once
// A drop shadow for the Graphic on the same object; switching the component off (as the
// flat button press does) removes it.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Math.h"

namespace engine::ui {

class Shadow : public Component {
  ZK_COMPONENT(Shadow)

 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};  // own units, y up
  bool useGraphicAlpha = true;

  static void describe(ComponentTypeBuilder<Shadow>& type);
};

}  // namespace engine::ui
