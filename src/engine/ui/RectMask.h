#pragma once
// Clips everything below this widget to its rectangle (the viewport of a scroll view).
// The clip is the widget's on-screen bounding box.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

namespace engine::ui {

class RectMask : public Component {
  ZK_COMPONENT(RectMask)

 public:
  static void describe(ComponentTypeBuilder<RectMask>&) {}
};

}  // namespace engine::ui
