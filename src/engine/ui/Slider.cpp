/*
 * Maps a value between minValue and maxValue to a fraction of a track and back. beforeLayout()
 * turns the fraction into anchors for the fill and handle, and setFromPointer() turns a pointer
 * position into a fraction. Values set through either setter pass clampValue() before they are
 * stored and listeners are told.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/SceneObject.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

void Slider::describe(ComponentTypeBuilder<Slider>& type) {
  describeSelectable(type);
  type.field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .enumField("direction", &Slider::direction,
                 {{"LeftToRight", Direction::LeftToRight},
                  {"RightToLeft", Direction::RightToLeft},
                  {"BottomToTop", Direction::BottomToTop},
                  {"TopToBottom", Direction::TopToBottom}})
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("value", &Slider::value);
}

float Slider::clampValue(float v) const {
  if (!std::isfinite(v)) v = minValue;
  // The limits may be given in either order, while std::clamp requires the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v, bool notify) {
  v = clampValue(v);
  const bool changed = v != value;
  value = v;
  if (!changed || !notify) return;
  // The copy keeps the loop valid if a listener changes the list.
  const auto listeners = onValueChanged;
  for (const auto& l : listeners)
    if (l) l(value);
}

float Slider::normalizedValue() const {
  // Equal limits leave no range to divide by. Reversed limits do work: from 10 to 0, a value of
  // 7.5 gives -2.5 / -10 = 0.25.
  if (maxValue == minValue) return 0;
  return std::clamp((clampValue(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t, bool notify) {
  setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), notify);
}

void Slider::beforeLayout() {
  // Catches values assigned directly to the field or limits changed since; listeners are not told.
  value = clampValue(value);
  const float t = normalizedValue();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (RectTransform* fill = fillRect.get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    if (reversed)
      lo[axis] = 1 - t;
    else
      hi[axis] = t;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    // Both anchors meet at one point along the axis, so the handle's length there comes from its
    // sizeDelta alone.
    lo[axis] = hi[axis] = reversed ? 1 - t : t;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

bool Slider::acceptsPointer(PointerEventType type) const {
  return type == PointerEventType::BeginDrag || type == PointerEventType::Drag ||
         type == PointerEventType::InitializeDrag || Selectable::acceptsPointer(type);
}

void Slider::setFromPointer(const PointerEventData& data) {
  // The track is the parent of the fill (or of the handle), else the slider itself.
  SceneObject* track = &object();
  if (RectTransform* f = fillRect.get(); f && f->object().parent())
    track = f->object().parent();
  else if (RectTransform* h = handleRect.get(); h && h->object().parent())
    track = h->object().parent();
  NodeGeometry g;
  Vec2 local;
  if (!geometryOf(*track, g) || !screenToLocal(*track, data.position, local)) return;
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const float span = vertical ? g.rect.height : g.rect.width;
  // A track without length can't give a fraction, so the value is left alone.
  if (span <= 0) return;
  float t = vertical ? (local.y - g.rect.y) / span : (local.x - g.rect.x) / span;
  if (reversed) t = 1 - t;
  // A pointer beyond the track's ends is clamped by this call. With limits 0 to 10 and whole
  // numbers, t = 0.34 gives 3.4, stored as 3.
  setNormalizedValue(t);
}

void Slider::onPointer(PointerEventType type, PointerEventData& data) {
  // Runs before the interactable test so that hover and release are recorded even on a disabled
  // slider.
  Selectable::onPointer(type, data);
  if (!isInteractable()) return;
  if (type == PointerEventType::Down || type == PointerEventType::Drag) setFromPointer(data);
}

}  // namespace engine::ui
