/*
 * Routines that rotate an object toward a target, either over a set duration or by a share of the
 * remaining turn per frame. They test the object handle again after a wait, since the object may
 * be gone by then.
 */
#include "zorvik/level/FlipTurn.h"

#include <algorithm>
#include <cmath>

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "zorvik/level/LevelMath.h"

namespace flip_turn {

// `progress` is written after waits too, so the float it points to must outlive the routine.
engine::Routine turn(engine::ObjectHandle object, engine::Quat target, double seconds, Blend blend,
                     Clock clock, float* progress) {
  if (!object) co_return;
  const engine::Quat from = object->transform().rotation();
  double elapsed = 0;
  if (progress) *progress = 0;
  // With `seconds` at 0 or below, the loop is skipped and the object takes the target rotation at
  // once.
  while (elapsed < seconds) {
    if (clock == Clock::FixedSteps)
      co_await engine::NextFixedStep{};
    else
      co_await engine::NextFrame{};
    if (!object) co_return;
    elapsed += clock == Clock::FixedSteps ? object->world().time().fixedDeltaTime()
                                          : object->world().time().deltaTime();
    // Holds elapsed seconds, not a fraction, and may end slightly above `seconds`.
    if (progress) *progress = static_cast<float>(elapsed);
    const float t = std::clamp(level_math::progress(elapsed, seconds), 0.0f, 1.0f);
    object->transform().setRotation(blend == Blend::Slerp ? level_math::slerp(from, target, t)
                                                          : level_math::nlerp(from, target, t));
  }
  object->transform().setRotation(target);
}

engine::Routine approach(engine::ObjectHandle object, engine::Quat target, float share, double seconds) {
  double elapsed = 0;
  while (object && elapsed < seconds) {
    // With a share of 0.5, a 90 degree turn has 45 left after one frame and 22.5 after two.
    object->transform().setRotation(level_math::slerp(object->transform().rotation(), target, share));
    co_await engine::NextFrame{};
    if (!object) co_return;
    elapsed += object->world().time().deltaTime();
  }
}

// Unit quaternions q and -q are the same rotation, with dot products of 1 and -1 against q, hence
// the absolute value.
bool same(const engine::Quat& a, const engine::Quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-6f; }

}  // namespace flip_turn
