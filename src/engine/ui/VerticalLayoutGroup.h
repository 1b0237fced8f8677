#pragma once
// Lays the children out in a column, top to bottom (bottom to top when reversed).
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class VerticalLayoutGroup : public LayoutGroup {
  ZK_COMPONENT(VerticalLayoutGroup)

 public:
  static void describe(ComponentTypeBuilder<VerticalLayoutGroup>& type) { describeGroup(type); }

 protected:
  int mainAxis() const override { return 1; }
};

}  // namespace engine::ui
