#pragma once
// Places the active children of its object in a row or a column, inside the padding,
// with spacing between them and the group aligned by childAlignment. Each child keeps its
// own size unless the group controls that axis: with control and force-expand the child
// fills the space (its share of the row, or the whole cross size); force-expand without
// control widens the child's slot instead and aligns the child in it. reverseArrangement
// lays the children out from the other end (the mirrored form for right-to-left
// languages). The group writes the children's anchors (top-left), anchoredPosition and
// sizeDelta at every layout.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class LayoutGroup : public Component {
 public:
  using Alignment = ui::Alignment;

  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  float spacing = 0;
  Alignment childAlignment = Alignment::UpperLeft;
  bool reverseArrangement = false;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = false, childForceExpandHeight = false;

  template <class T>
  static void describeGroup(ComponentTypeBuilder<T>& type) {
    type.field("paddingLeft", static_cast<float T::*>(&LayoutGroup::paddingLeft))
        .field("paddingRight", static_cast<float T::*>(&LayoutGroup::paddingRight))
        .field("paddingTop", static_cast<float T::*>(&LayoutGroup::paddingTop))
        .field("paddingBottom", static_cast<float T::*>(&LayoutGroup::paddingBottom))
        .field("spacing", static_cast<float T::*>(&LayoutGroup::spacing))
        .enumField("childAlignment", static_cast<Alignment T::*>(&LayoutGroup::childAlignment),
                   alignmentNames())
        .field("reverseArrangement", static_cast<bool T::*>(&LayoutGroup::reverseArrangement))
        .field("childControlWidth", static_cast<bool T::*>(&LayoutGroup::childControlWidth))
        .field("childControlHeight", static_cast<bool T::*>(&LayoutGroup::childControlHeight))
        .field("childForceExpandWidth", static_cast<bool T::*>(&LayoutGroup::childForceExpandWidth))
        .field("childForceExpandHeight", static_cast<bool T::*>(&LayoutGroup::childForceExpandHeight));
  }

  // Writes the children's placement for the group's rectangle.
  void arrange(SceneObject& object, const Rect& rect) const;

 protected:
  virtual int mainAxis() const = 0;  // 0: a row, 1: a column
};

}  // namespace engine::ui
