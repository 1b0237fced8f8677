/*
 * Interpolates an object's scale in a routine that ends quietly if the object goes away.
 */
#include "zorvik/ui/ScaleTween.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"

engine::Routine ScaleTween::leg(engine::ObjectHandle object, engine::Vec3 to, double seconds, bool realTime) {
  engine::SceneObject* o = object.get();
  if (!o) co_return;
  const engine::Vec3 from = o->transform().localScale();
  double elapsed = 0;
  // The tolerance saves an extra frame when summed frame times fall just short of seconds. With
  // seconds at 0 the loop is skipped, so the division below never sees zero.
  while (elapsed + 1e-9 < seconds) {
    co_await engine::NextFrame{};
    // The object may have gone during the wait, so the handle is resolved again.
    o = object.get();
    if (!o) co_return;
    const engine::Time& time = o->world().time();
    elapsed += realTime ? time.unscaledDeltaTime() : time.deltaTime();
    const float t = static_cast<float>(std::clamp(elapsed / seconds, 0.0, 1.0));
    o->transform().setLocalScale(from + (to - from) * t);
  }
  o->transform().setLocalScale(to);
}
