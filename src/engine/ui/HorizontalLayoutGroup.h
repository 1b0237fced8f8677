#pragma once
// Lays the children out in a row, left to right (right to left when reversed).
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup : public LayoutGroup {
  ZK_COMPONENT(HorizontalLayoutGroup)

 public:
  static void describe(ComponentTypeBuilder<HorizontalLayoutGroup>& type) { describeGroup(type); }

 protected:
  int mainAxis() const override { return 0; }
};

}  // namespace engine::ui
