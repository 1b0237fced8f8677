/*
 * Moves, turns and scales objects over time. Each coroutine reads its start value when it begins,
 * adds up the frame steps and sets a blend of start and target every frame, then writes the target
 * itself. Objects are looked up again through their handle after each frame wait, so one destroyed
 * midway simply ends the move. Two moves of the same property at once would overwrite each other,
 * as each blends from its own start value.
 */
#include "zorvik/guide/GuideMotion.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

double GuideMotion::smootherstep(double u) {
  u = std::clamp(u, 0.0, 1.0);
  // At u = 0.25 this gives about 0.104 and at 0.5 exactly 0.5: a slow start and, by symmetry, a
  // slow end. The outer clamp catches rounding just beyond the ends.
  return std::clamp(u * u * u * (u * (6 * u - 15) + 10), 0.0, 1.0);
}

engine::Routine GuideMotion::fly(engine::ComponentHandle<engine::ui::RectTransform> rect, engine::Vec2 to,
                                 double seconds) {
  return moveAnchored(std::move(rect), to, seconds, true);
}

engine::Routine GuideMotion::slide(engine::ComponentHandle<engine::ui::RectTransform> rect, engine::Vec2 to,
                                   double seconds) {
  return moveAnchored(std::move(rect), to, seconds, false);
}

engine::Routine GuideMotion::moveAnchored(engine::ComponentHandle<engine::ui::RectTransform> rect,
                                          engine::Vec2 to, double seconds, bool eased) {
  engine::ui::RectTransform* r = rect.get();
  if (!r) co_return;
  const engine::Vec2 from = r->anchoredPosition;
  double elapsed = 0;
  // With seconds at 0 the loop is skipped, so nothing is divided by zero and the target is set
  // without waiting a frame.
  while (elapsed < seconds) {
    co_await engine::NextFrame{};
    if (!(r = rect.get())) co_return;
    elapsed += r->time().deltaTime();
    const double u = std::clamp(elapsed / seconds, 0.0, 1.0);
    const auto f = static_cast<float>(eased ? smootherstep(u) : u);
    r->anchoredPosition = from + f * (to - from);
  }
  // The blend at u = 1 can still be off by float rounding; this write removes that.
  r->anchoredPosition = to;
}

engine::Routine GuideMotion::tilt(engine::ObjectHandle object, float degrees, double seconds) {
  engine::SceneObject* o = object.get();
  if (!o) co_return;
  const engine::Vec3 from = o->transform().localEulerAngles();
  // The degrees are added to the angle as read, with no wrapping: 20 from 350 heads for 370 and
  // does not turn back to 10.
  const engine::Vec3 to = from + engine::Vec3{0, 0, degrees};
  double elapsed = 0;
  while (elapsed < seconds) {
    co_await engine::NextFrame{};
    if (!(o = object.get())) co_return;
    elapsed += o->world().time().deltaTime();
    const auto g = static_cast<float>(std::clamp(elapsed / seconds, 0.0, 1.0));
    o->transform().setLocalEulerAngles(from + g * (to - from));
  }
  o->transform().setLocalEulerAngles(to);
}

engine::Routine GuideMotion::scale(engine::ObjectHandle object, float factor, double seconds) {
  engine::SceneObject* o = object.get();
  if (!o) co_return;
  const engine::Vec3 from = o->transform().localScale();
  // The factor applies to the current scale, so undoing a scale by 3 takes a second call with 1/3.
  const engine::Vec3 to = from * factor;
  double elapsed = 0;
  while (elapsed < seconds) {
    co_await engine::NextFrame{};
    if (!(o = object.get())) co_return;
    elapsed += o->world().time().deltaTime();
    const auto g = static_cast<float>(std::clamp(elapsed / seconds, 0.0, 1.0));
    o->transform().setLocalScale(from + g * (to - from));
  }
  o->transform().setLocalScale(to);
}

engine::Routine GuideMotion::shift(engine::ObjectHandle object, engine::Vec3 offset, double seconds) {
  engine::SceneObject* o = object.get();
  if (!o) co_return;
  // The offset becomes a fixed target here, once, from the position at the start.
  co_await shiftTo(object, o->transform().localPosition() + offset, seconds);
}

engine::Routine GuideMotion::shiftTo(engine::ObjectHandle object, engine::Vec3 target, double seconds) {
  engine::SceneObject* o = object.get();
  if (!o) co_return;
  const engine::Vec3 from = o->transform().localPosition();
  double elapsed = 0;
  while (elapsed < seconds) {
    co_await engine::NextFrame{};
    if (!(o = object.get())) co_return;
    elapsed += o->world().time().deltaTime();
    const auto g = static_cast<float>(std::clamp(elapsed / seconds, 0.0, 1.0));
    o->transform().setLocalPosition(from + g * (target - from));
  }
  o->transform().setLocalPosition(target);
}
