/*
 * Runs one growth routine from start: it waits, reads the scale the object has by then, and writes
 * an interpolated scale every frame until progress reaches 1. _isRunning stays set afterwards, so
 * the growth cannot run twice.
 */
#include "zorvik/level/Scale_Object_2d.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "zorvik/level/LevelMath.h"

void Scale_Object_2d::describe(engine::ComponentTypeBuilder<Scale_Object_2d>& type) {
  type.field("ScaleFactor", &Scale_Object_2d::ScaleFactor)
      .field("ScaleTime", &Scale_Object_2d::ScaleTime)
      .field("StartDelay", &Scale_Object_2d::StartDelay);
}

void Scale_Object_2d::start() { startRoutine(grow()); }

engine::Routine Scale_Object_2d::grow() {
  if (_isRunning) co_return;
  _isRunning = true;
  co_await engine::WaitSeconds{StartDelay};
  engine::Transform& t = transform();
  const float from = t.localScale().x;
  const float to = from * ScaleFactor;
  double elapsed = 0;
  for (;;) {
    elapsed += time().deltaTime();
    const float f = std::clamp(level_math::progress(elapsed, ScaleTime), 0.0f, 1.0f);
    // From 1 to 2, f = 0.5 gives 1.5; at the end `to` is written directly, free of rounding.
    const float s = f >= 1 ? to : from + (to - from) * f;
    t.setLocalScale({s, s, t.localScale().z});
    if (f >= 1) break;
    co_await engine::NextFrame{};
  }
}
