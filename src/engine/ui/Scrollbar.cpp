/*
 * Converts between a value from 0 to 1 and the handle's place on its track. beforeLayout() writes
 * the handle's anchors from value and size, while onPointer() goes the other way, using
 * trackPoint() to find the pointer's fraction along the track. Pointer changes go through
 * setValue(), whose listeners let a scroll view follow.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/object/SceneObject.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

void Scrollbar::describe(ComponentTypeBuilder<Scrollbar>& type) {
  describeSelectable(type);
  type.field("handleRect", &Scrollbar::handleRect)
      .enumField("direction", &Scrollbar::direction,
                 {{"LeftToRight", Direction::LeftToRight},
                  {"RightToLeft", Direction::RightToLeft},
                  {"BottomToTop", Direction::BottomToTop},
                  {"TopToBottom", Direction::TopToBottom}})
      .field("value", &Scrollbar::value)
      .field("size", &Scrollbar::size);
}

void Scrollbar::setValue(float v, bool notify) {
  // NaN and infinity become 0, since clamp would let NaN through.
  v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  const bool changed = v != value;
  value = v;
  if (!changed || !notify) return;
  const auto listeners = onValueChanged;
  for (const auto& l : listeners)
    if (l) l(value);
}

void Scrollbar::beforeLayout() {
  // Fields can be written directly, so they are brought into range here, without notifying
  // listeners.
  value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  size = std::isfinite(size) ? std::clamp(size, 0.0f, 1.0f) : 0.0f;
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  // The handle's start travels over only 1 - size of the track. Value 0.25 with size 0.2 gives
  // anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed.
  float lo = value * (1 - size);
  if (reversed) lo = 1 - lo - size;
  Vec2 mn{0, 0}, mx{1, 1};
  mn[axis] = lo;
  mx[axis] = lo + size;
  handle->anchorMin = mn;
  handle->anchorMax = mx;
}

bool Scrollbar::trackPoint(const PointerEventData& data, float& along) const {
  SceneObject* track = &object();
  // The handle's anchors are fractions of its parent, so the pointer must be measured against that
  // same rectangle.
  if (RectTransform* h = handleRect.get(); h && h->object().parent()) track = h->object().parent();
  NodeGeometry g;
  Vec2 local;
  if (!geometryOf(*track, g) || !screenToLocal(*track, data.position, local)) return false;
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const float span = vertical ? g.rect.height : g.rect.width;
  if (span <= 0) return false;
  along = vertical ? (local.y - g.rect.y) / span : (local.x - g.rect.x) / span;
  if (reversed) along = 1 - along;
  return true;
}

bool Scrollbar::acceptsPointer(PointerEventType type) const {
  // Claiming the drag types keeps them from reaching a scroll view further up.
  return type == PointerEventType::BeginDrag || type == PointerEventType::Drag ||
         type == PointerEventType::InitializeDrag || Selectable::acceptsPointer(type);
}

void Scrollbar::onPointer(PointerEventType type, PointerEventData& data) {
  Selectable::onPointer(type, data);
  if (!isInteractable()) return;
  float along = 0;
  if (!trackPoint(data, along)) return;
  const float start = value * (1 - size);
  if (type == PointerEventType::Down) {
    // On the handle: keep the grab point; on the track: centre the handle there.
    grab_ = (along >= start && along <= start + size) ? along - start : size * 0.5f;
    // With value 0.25 and size 0.2, a press at 0.35 sets grab_ to 0.15, and dragging to 0.55 gives
    // 0.4 / 0.8 = 0.5. A full-size handle has no travel and would divide by zero.
    if (size < 1) setValue((along - grab_) / (1 - size));
  } else if (type == PointerEventType::Drag && size < 1) {
    setValue((along - grab_) / (1 - size));
  }
}

}  // namespace engine::ui
