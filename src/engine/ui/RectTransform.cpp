/*
 * Turns anchors, pivot and offsets into a widget's rectangle and local position. Layout passes the
 * parent's rectangle to the size and position calculations, while rect() gets its geometry through
 * geometryOf(). syncPosition() shares written_ with awake() to tell a move made through the
 * Transform from the position layout wrote last.
 */
#include "engine/ui/RectTransform.h"

#include "engine/object/SceneObject.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

void RectTransform::describe(ComponentTypeBuilder<RectTransform>& type) {
  type.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .field("pivot", &RectTransform::pivot);
}

void RectTransform::awake() {
  if (!hasWritten_) {
    const Vec3& p = transform().localPosition();
    written_ = {p.x, p.y};
    hasWritten_ = true;
  }
}

Rect RectTransform::rectIn(const Rect& parentRect) const {
  const Vec2 size = (anchorMax - anchorMin) * parentRect.size() + sizeDelta;
  // With a 200 wide parent, anchors 0 to 1, sizeDelta -20 and pivot 0.5, the width is 180 and x is
  // -90.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::pivotPositionIn(const Rect& parentRect) const {
  const Vec2 anchorLow = parentRect.min() + anchorMin * parentRect.size();
  const Vec2 anchorHigh = parentRect.min() + anchorMax * parentRect.size();
  return anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
}

void RectTransform::syncPosition(const Rect& parentRect) {
  Transform& t = const_cast<RectTransform*>(this)->transform();
  const Vec3 current = t.localPosition();
  if (!hasWritten_) {
    written_ = {current.x, current.y};
    hasWritten_ = true;
  }
  // If layout wrote x = 10 and code moved the Transform to 15, anchoredPosition grows by 5, so the
  // position computed next keeps the move instead of undoing it.
  anchoredPosition += Vec2(current.x, current.y) - written_;
  const Vec2 p = pivotPositionIn(parentRect);
  if (p.x != current.x || p.y != current.y) t.setLocalPosition({p.x, p.y, current.z});
  written_ = p;
}

Rect RectTransform::rect() const {
  NodeGeometry g;
  if (!geometryOf(object(), g)) return rectIn(Rect{0, 0, 0, 0});
  return g.rect;
}

void RectTransform::setSize(Vec2 size, const Rect& parentRect) {
  sizeDelta = size - (anchorMax - anchorMin) * parentRect.size();
}

void RectTransform::stretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

}  // namespace engine::ui
