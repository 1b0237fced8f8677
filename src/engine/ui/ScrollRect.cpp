/*
 * Scrolls by changing the content's anchoredPosition. bounds() expresses view and content in the
 * view's space, offsetFor() finds the correction that brings the content back inside, and
 * setContentPosition() writes the result and tells the listeners. Pointer events place the content
 * directly while a drag lasts, and lateUpdate() measures its speed meanwhile. Once the drag ends,
 * lateUpdate() uses that velocity to coast or spring back, then copies the state to the linked
 * scrollbars. Scrollbar changes come back through setNormalized(), which cancels the motion on
 * that axis.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

namespace {

// Critically damped spring toward target (the usual smooth-damp integration).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite when elasticity is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step has passed the target, from either side. Landing exactly on it with no
  // speed prevents swinging back and forth.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

// How far a drag past the edge shows: less and less the further it goes.
float rubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result approaches viewSize but never reaches it. In a 200 unit view, a drag 100 past the
  // edge gives 1 - 1 / 1.275, about 0.216, so about 43 units show.
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
         (overStretch < 0 ? -1.0f : 1.0f);
}

// Maps all four corners and takes their bounding box, since rotation or a negative scale can make
// any corner the extreme one. Translation is in column 3 of the matrix.
Rect mapBounds(const Mat4& m, const Rect& r) {
  const Vec2 corners[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vec2& c : corners) {
    const Vec2 p{m[0][0] * c.x + m[1][0] * c.y + m[3][0], m[0][1] * c.x + m[1][1] * c.y + m[3][1]};
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

void ScrollRect::describe(ComponentTypeBuilder<ScrollRect>& type) {
  type.field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .enumField("movementType", &ScrollRect::movementType,
                 {{"Unrestricted", MovementType::Unrestricted},
                  {"Elastic", MovementType::Elastic},
                  {"Clamped", MovementType::Clamped}})
      .field("elasticity", &ScrollRect::elasticity)
      .field("inertia", &ScrollRect::inertia)
      .field("decelerationRate", &ScrollRect::decelerationRate)
      .field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .field("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

SceneObject* ScrollRect::viewObject() {
  if (RectTransform* v = viewport.get()) return &v->object();
  return &object();
}

bool ScrollRect::bounds(Bounds& out) {
  RectTransform* c = content.get();
  if (!c) return false;
  SceneObject* view = viewObject();
  NodeGeometry gv, gc;
  if (!geometryOf(*view, gv) || !geometryOf(c->object(), gc)) return false;
  Mat4 m;
  // For a direct child the local matrix already leads into the view's space. Otherwise the path
  // goes through the canvas, which needs an invertible view matrix; a view scaled to zero on an
  // axis fails the determinant test.
  if (c->object().parent() == view) {
    m = localMatrix(c->object());
  } else {
    const Mat4& v = gv.toCanvas;
    if (std::abs(v[0][0] * v[1][1] - v[1][0] * v[0][1]) < 1e-12f) return false;
    m = glm::inverse(v) * gc.toCanvas;
  }
  out.view = gv.rect;
  out.content = mapBounds(m, gc.rect);
  // Content smaller than the view counts as the view's size, placed by its pivot.
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = out.view.size()[axis] - out.content.size()[axis];
    if (excess <= 0) continue;
    float& lo = axis == 0 ? out.content.x : out.content.y;
    float& len = axis == 0 ? out.content.width : out.content.height;
    // A 120 high content in a 200 high view has an excess of 80. With pivot y = 1 the low edge
    // drops by 80 and the top stays where it was; with pivot 0 the bottom stays instead.
    lo -= excess * c->pivot[axis];
    len = out.view.size()[axis];
  }
  return true;
}

// Returns what must be added, after moving the content by delta, to leave no gap at a view edge.
// With the view at 0 to 100 and the content at 20 to 220, minOffset is -20, so the content has to
// go 20 left. Axes that are switched off get no correction, and the 0.001 tolerance ignores
// rounding noise.
Vec2 ScrollRect::offsetFor(const Bounds& b, Vec2 delta) const {
  Vec2 offset{0, 0};
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 lo = b.content.min(), hi = b.content.max();
  if (horizontal) {
    lo.x += delta.x;
    hi.x += delta.x;
    const float maxOffset = b.view.xMax() - hi.x, minOffset = b.view.x - lo.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    lo.y += delta.y;
    hi.y += delta.y;
    const float maxOffset = b.view.yMax() - hi.y, minOffset = b.view.y - lo.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::setContentPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  // An axis that is switched off keeps its present position, whatever the caller asked for.
  // setNormalized() gets round this by switching the axis on for the call.
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  if (position == c->anchoredPosition) return;
  c->anchoredPosition = position;
  // Iterating over a copy lets a listener add or remove listeners without invalidating the loop.
  const auto listeners = onValueChanged;
  if (!listeners.empty()) {
    const Vec2 n{horizontalNormalizedPosition(), verticalNormalizedPosition()};
    for (const auto& l : listeners)
      if (l) l(n);
  }
}

float ScrollRect::normalized(int axis) {
  Bounds b;
  if (!bounds(b)) return 0;
  const float hidden = b.content.size()[axis] - b.view.size()[axis];
  const float viewMin = b.view.min()[axis], contentMin = b.content.min()[axis];
  // Nothing is hidden, so there is no range to divide by. The answer is 1 if the content sits
  // below or left of the view's low edge, else 0.
  if (hidden <= 0) return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
  // With a view of 100 starting at 0 and a content of 300 starting at -50, 200 is hidden and the
  // position is 50 / 200 = 0.25.
  return (viewMin - contentMin) / hidden;
}

void ScrollRect::setNormalized(int axis, float value) {
  RectTransform* c = content.get();
  Bounds b;
  if (!c || !bounds(b) || !std::isfinite(value)) return;
  const float hidden = b.content.size()[axis] - b.view.size()[axis];
  // The inverse of normalized(): 0.25 with 200 hidden puts the content's low edge 50 before the
  // view's. The value is not clamped, so one outside 0 to 1 places the content past an edge.
  const float wantedMin = b.view.min()[axis] - value * hidden;
  const float delta = wantedMin - b.content.min()[axis];
  if (std::abs(delta) > 0.001f) {
    Vec2 p = c->anchoredPosition;
    p[axis] += delta;
    const bool was = axis == 0 ? horizontal : vertical;
    // Code may move an axis the user cannot drag.
    if (axis == 0)
      horizontal = true;
    else
      vertical = true;
    setContentPosition(p);
    if (axis == 0)
      horizontal = was;
    else
      vertical = was;
  }
  velocity_[axis] = 0;
  // Forgetting the previous position keeps lateUpdate() from reading this jump as drag speed.
  hasPrevious_ = false;
}

float ScrollRect::verticalNormalizedPosition() { return normalized(1); }
void ScrollRect::setVerticalNormalizedPosition(float value) { setNormalized(1, value); }
float ScrollRect::horizontalNormalizedPosition() { return normalized(0); }
void ScrollRect::setHorizontalNormalizedPosition(float value) { setNormalized(0, value); }

void ScrollRect::start() { hookScrollbars(); }

// Scrollbars may be linked from code at any time: each is hooked once when first seen.
void ScrollRect::hookScrollbars() {
  const ComponentHandle<ScrollRect> self(this);
  // lateUpdate() calls this repeatedly, so the comparison with the bar hooked last is what stops a
  // new listener being added each time. The listener captures a handle and tests it before use,
  // instead of relying on a raw pointer to this view.
  if (Scrollbar* s = verticalScrollbar.get(); s && !(hookedVertical_ == verticalScrollbar)) {
    hookedVertical_ = verticalScrollbar;
    s->onValueChanged.push_back([self](float v) {
      if (self) self->setVerticalNormalizedPosition(v);
    });
  }
  if (Scrollbar* s = horizontalScrollbar.get(); s && !(hookedHorizontal_ == horizontalScrollbar)) {
    hookedHorizontal_ = horizontalScrollbar;
    s->onValueChanged.push_back([self](float v) {
      if (self) self->setHorizontalNormalizedPosition(v);
    });
  }
}

void ScrollRect::onDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
  hasPrevious_ = false;
}

void ScrollRect::lateUpdate() {
  hookScrollbars();
  RectTransform* c = content.get();
  Bounds b;
  if (!c || !bounds(b)) return;
  const float dt = static_cast<float>(time().unscaledDeltaTime());
  // The velocity estimate below divides by dt, so a frame without elapsed time is skipped.
  if (dt <= 0) return;
  const Vec2 offset = offsetFor(b, {0, 0});
  if (!dragging_ && (offset != Vec2(0, 0) || velocity_ != Vec2(0, 0))) {
    Vec2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      // Each axis is handled separately: one can spring back from beyond its edge while the other
      // still coasts.
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        position[axis] = smoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        // Speeds under 1 unit per second are cut to zero, as the decay alone would only approach
        // it and the motion would go on imperceptibly.
        if (std::abs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia) {
        // Raising the rate to the power dt makes the slowdown independent of frame rate: at 0.135,
        // a speed of 1000 falls to 135 after one second however many frames that took.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    // b was measured before this step, so the planned move is passed as delta and the correction
    // applies to where the content is about to be.
    if (movementType == MovementType::Clamped) position += offsetFor(b, position - c->anchoredPosition);
    setContentPosition(position);
  }
  if (dragging_ && inertia && hasPrevious_) {
    const Vec2 now = (c->anchoredPosition - previous_) / dt;
    // Blends the measured speed in gradually, so one uneven frame does not decide the speed at
    // release. At dt = 0.02 a fifth of the difference is taken; from 0.1 upwards the new speed
    // replaces the old.
    velocity_ = velocity_ + (now - velocity_) * std::min(dt * 10, 1.0f);
  }
  previous_ = c->anchoredPosition;
  hasPrevious_ = true;
  updateScrollbars();
}

void ScrollRect::updateScrollbars() {
  Bounds b;
  if (!bounds(b)) return;
  const Vec2 offset = offsetFor(b, {0, 0});
  const auto barSize = [](float view, float content, float off) {
    // A view of 100 over a content of 400 gives a handle of 0.25; pulled 50 past the edge, it
    // shrinks to 0.125. An empty content gives a full-length handle.
    return content > 0 ? std::clamp((view - std::abs(off)) / content, 0.0f, 1.0f) : 1.0f;
  };
  if (Scrollbar* s = verticalScrollbar.get()) {
    s->setSize(barSize(b.view.height, b.content.height, offset.y));
    // Sent without notification, because the bar's listener would call setNormalized() and so zero
    // the velocity in the middle of coasting.
    s->setValue(verticalNormalizedPosition(), false);
  }
  if (Scrollbar* s = horizontalScrollbar.get()) {
    s->setSize(barSize(b.view.width, b.content.width, offset.x));
    s->setValue(horizontalNormalizedPosition(), false);
  }
}

// Takes only the drag and wheel types, leaving hovers, presses and clicks to other receivers.
bool ScrollRect::acceptsPointer(PointerEventType type) const {
  return type == PointerEventType::InitializeDrag || type == PointerEventType::BeginDrag ||
         type == PointerEventType::Drag || type == PointerEventType::EndDrag ||
         type == PointerEventType::Scroll;
}

void ScrollRect::onPointer(PointerEventType type, PointerEventData& data) {
  RectTransform* c = content.get();
  if (!c || !CanvasGroup::allowsInteraction(object())) return;
  switch (type) {
    case PointerEventType::InitializeDrag:
      // Catches content that is still coasting before the drag takes hold.
      velocity_ = {0, 0};
      break;
    case PointerEventType::BeginDrag:
      // If the pointer can't be mapped into the view, dragging_ stays unset and the Drag events
      // that follow are ignored.
      if (!screenToLocal(*viewObject(), data.position, pointerStart_)) return;
      contentStart_ = c->anchoredPosition;
      dragging_ = true;
      break;
    case PointerEventType::Drag: {
      Vec2 local;
      Bounds b;
      if (!dragging_ || !screenToLocal(*viewObject(), data.position, local) || !bounds(b)) return;
      // Measured from the start of the drag rather than added up event by event, so after a pull
      // past the edge the content returns along the same path as the pointer.
      Vec2 position = contentStart_ + (local - pointerStart_);
      const Vec2 offset = offsetFor(b, position - c->anchoredPosition);
      position += offset;
      if (movementType == MovementType::Elastic)
        for (int axis = 0; axis < 2; ++axis)
          if (offset[axis] != 0) position[axis] -= rubberDelta(offset[axis], b.view.size()[axis]);
      setContentPosition(position);
      break;
    }
    case PointerEventType::EndDrag:
      dragging_ = false;
      break;
    case PointerEventType::Scroll: {
      Vec2 delta = data.scrollDelta;
      // One wheel axis on a one-axis view scrolls that axis.
      if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
      if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
      // The y sign is flipped: at a sensitivity of 40, a wheel step of +1 in y lowers the content
      // by 40 and reveals what lies above.
      Vec2 position = c->anchoredPosition + Vec2(delta.x, -delta.y) * scrollSensitivity;
      Bounds b;
      // Only Clamped is corrected here. Elastic content may overshoot, and lateUpdate() springs it
      // back.
      if (movementType == MovementType::Clamped && bounds(b))
        position += offsetFor(b, position - c->anchoredPosition);
      setContentPosition(position);
      velocity_ = {0, 0};
      break;
    }
    default:
      break;
  }
}

}  // namespace engine::ui
