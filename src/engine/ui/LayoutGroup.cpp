/*
 * Lays out children along a main and a cross axis by measuring them, working out the free space,
 * then walking a cursor from slot to slot and writing each child's anchors, size and position.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/object/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutGroup::arrange(SceneObject& object, const Rect& rect) const {
  std::vector<RectTransform*> items;
  for (SceneObject* child : object.children())
    if (child->activeSelf())
      if (RectTransform* rt = child->getComponent<RectTransform>()) items.push_back(rt);
  // Also protects the divisions by the item count below.
  if (items.empty()) return;
  if (reverseArrangement) std::reverse(items.begin(), items.end());

  const int main = mainAxis();
  const int cross = 1 - main;
  // The inner area, measured from the top-left: x to the right, y downwards.
  const Vec2 inner{rect.width - paddingLeft - paddingRight, rect.height - paddingTop - paddingBottom};
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  const float align[2] = {alignmentColumn(childAlignment) * 0.5f, alignmentRow(childAlignment) * 0.5f};

  const auto n = static_cast<float>(items.size());
  std::vector<Vec2> sizes;
  sizes.reserve(items.size());
  for (RectTransform* rt : items) sizes.push_back(rt->rectIn(rect).size());

  // Equal part of the row after spacing: 320 wide, 3 children, spacing 10 gives (320 - 20) / 3 =
  // 100.
  const float share = (inner[main] - spacing * (n - 1)) / n;
  float total = 0;
  for (Vec2& s : sizes) {
    if (control[main] && expand[main]) s[main] = std::max(share, 0.0f);
    if (control[cross] && expand[cross]) s[cross] = std::max(inner[cross], 0.0f);
    total += s[main];
  }
  float extraPerSlot = 0;
  // Uncontrolled children keep their size and the leftover widens the slots: in the same row,
  // sizes totalling 150 leave 150, so 50 each.
  if (!control[main] && expand[main])
    extraPerSlot = std::max(0.0f, inner[main] - spacing * (n - 1) - total) / n;
  const float used = total + extraPerSlot * n + spacing * (n - 1);
  // Overflowing children start at the padding edge whatever the alignment.
  float cursor = std::max(0.0f, inner[main] - used) * align[main];

  for (size_t i = 0; i < items.size(); ++i) {
    RectTransform* rt = items[i];
    const Vec2 s = sizes[i];
    Vec2 offset{0, 0};  // child top-left inside the inner area, y downwards
    offset[main] = cursor + extraPerSlot * align[main];
    offset[cross] = (inner[cross] - s[cross]) * align[cross];
    cursor += s[main] + extraPerSlot + spacing;

    const float left = rect.x + paddingLeft + offset.x;
    const float top = rect.yMax() - paddingTop - offset.y;
    // With both anchors on the parent's top-left corner, sizeDelta is the plain size and
    // anchoredPosition the pivot's offset from that corner.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = s;
    const Vec2 pivotPos{left + rt->pivot.x * s.x, top - s.y + rt->pivot.y * s.y};
    rt->anchoredPosition = pivotPos - Vec2(rect.x, rect.yMax());
  }
}

}  // namespace engine::ui
