/*
 * Runs one tween as a coroutine. start() launches motion(), which waits out the delay, reads the
 * starting pose and then awaits one leg after another: slide() for position and scale, swing() for
 * rotation. Each leg writes the transform once per frame and returns when motionTime is used up;
 * pingPong decides whether a return leg and another round follow.
 */
#include "zorvik/level/Motion_Controller.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "zorvik/level/LevelMath.h"

void Motion_Controller::describe(engine::ComponentTypeBuilder<Motion_Controller>& type) {
  using M = Motion_Controller;
  type.field("motionName", &M::motionName)
      .enumField("motionParameter", &M::motionParameter,
                 {{"Position", values::Position}, {"Rotation", values::Rotation}, {"Scale", values::Scale}})
      .enumField("selectedAxis", &M::selectedAxis, {{"x", axis::x}, {"y", axis::y}, {"z", axis::z}})
      .field("motionAmount", &M::motionAmount)
      .field("motionTime", &M::motionTime)
      .field("startDelay", &M::startDelay)
      .field("pingPong", &M::pingPong);
}

void Motion_Controller::start() { startRoutine(motion()); }

// An axis value outside 0 to 2 gives a zero vector, so the tween runs without moving anything.
// Axis y with amount 2 gives (0, 2, 0).
engine::Vec3 Motion_Controller::amountVector() const {
  engine::Vec3 v{0, 0, 0};
  const int i = static_cast<int>(selectedAxis);
  if (i >= 0 && i < 3) v[i] = motionAmount;
  return v;
}

engine::Routine Motion_Controller::slide(engine::Vec3 from, engine::Vec3 to, bool scale) {
  engine::Transform& t = transform();
  double elapsed = 0;
  for (;;) {
    elapsed += time().deltaTime();
    const float f = std::clamp(level_math::progress(elapsed, motionTime), 0.0f, 1.0f);
    // The last write uses `to` itself, not the interpolated value, so rounding does not build up
    // over repeated legs.
    const engine::Vec3 at = elapsed >= motionTime ? to : from + (to - from) * f;
    if (scale)
      t.setLocalScale(at);
    else
      t.setLocalPosition(at);
    if (elapsed >= motionTime) co_return;
    co_await engine::NextFrame{};
  }
}

engine::Routine Motion_Controller::swing(engine::Vec3 from, engine::Vec3 amount) {
  engine::Transform& t = transform();
  double elapsed = 0;
  for (;;) {
    elapsed += time().deltaTime();
    const float f = std::clamp(level_math::progress(elapsed, motionTime), 0.0f, 1.0f);
    // Angles are computed from the leg's start, not added to the last frame's, so frame length
    // does not change the end angle.
    t.setLocalEulerAngles(from + amount * f);
    if (f >= 1) co_return;
    co_await engine::NextFrame{};
  }
}

engine::Routine Motion_Controller::motion() {
  // Only one motion runs at a time. With pingPong the loops below never end, so the flag stays
  // set.
  if (_isInMotion) co_return;
  _isInMotion = true;
  co_await engine::WaitSeconds{startDelay};
  engine::Transform& t = transform();
  // Read after the delay, so anything that moved the object while waiting counts as its start.
  const engine::Vec3 initialPosition = t.localPosition();
  const engine::Vec3 initialScale = t.localScale();
  const engine::Vec3 amount = amountVector();
  switch (motionParameter) {
    case values::Position:
    case values::Scale: {
      const bool scale = motionParameter == values::Scale;
      for (;;) {
        const engine::Vec3 from = scale ? t.localScale() : t.localPosition();
        co_await slide(from, from + amount, scale);
        if (!pingPong) break;
        // The way back aims at the stored start: from y = 1 with amount 2 it goes to 3, then to
        // exactly 1 again.
        co_await slide(scale ? t.localScale() : t.localPosition(), scale ? initialScale : initialPosition,
                       scale);
      }
      break;
    }
    case values::Rotation:
      for (;;) {
        co_await swing(t.localEulerAngles(), amount);
        if (!pingPong) break;
        // Rotation has no stored start; it turns back by the opposite amount from the angles it
        // reads now.
        co_await swing(t.localEulerAngles(), -amount);
      }
      break;
  }
  _isInMotion = false;
}
