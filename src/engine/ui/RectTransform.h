#pragma once
// Where a widget sits inside its parent's rectangle. Anchors (fractions of the parent
// rect) give the reference corners; sizeDelta is the size beyond the anchors' span and
// anchoredPosition the pivot's offset from the anchor point, as in the usual anchor
// model. Rotation and scale come from the object's Transform; its local position is
// written by layout, and moving it from code shifts anchoredPosition by the same amount,
// so sliding a widget through its Transform works too.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Math.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform : public Component {
  ZK_COMPONENT(RectTransform)

 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  static void describe(ComponentTypeBuilder<RectTransform>& type);
  void awake() override;

  // Own rectangle (pivot at the origin) for a given parent rectangle.
  Rect rectIn(const Rect& parentRect) const;
  // Pivot position in the parent's space.
  Vec2 pivotPositionIn(const Rect& parentRect) const;
  // Folds a move of the Transform's local position made since the last layout into
  // anchoredPosition, then writes the position the anchors give.
  void syncPosition(const Rect& parentRect);

  // The current rectangle, computed from the canvas down (for widgets and game code).
  Rect rect() const;
  // Sets sizeDelta so the rectangle gets this size under the current anchors.
  void setSize(Vec2 size, const Rect& parentRect);
  // Anchors on the parent's corners, no offsets: the widget fills its parent.
  void stretchToParent();

 private:
  Vec2 written_{0, 0};
  bool hasWritten_ = false;
};

}  // namespace engine::ui
