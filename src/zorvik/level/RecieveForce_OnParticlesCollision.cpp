/*
 * Turns a particle hit into a short eased push. A hit from the named source stores the direction
 * from that source to this object and starts the move routine, which each frame asks keepInside
 * for a permitted position, writes it, and stops early once nothing changes. Hits during a push
 * are ignored, because the callback and the routine share _isRunning.
 */
#include "zorvik/level/RecieveForce_OnParticlesCollision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Time.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"

void RecieveForce_OnParticlesCollision::describe(
    engine::ComponentTypeBuilder<RecieveForce_OnParticlesCollision>& type) {
  using R = RecieveForce_OnParticlesCollision;
  type.field("ParticlesGameobjectName", &R::ParticlesGameobjectName)
      .field("ForceToRecieve", &R::ForceToRecieve)
      .field("_ConstrainPath", &R::_ConstrainPath)
      .field("StepSize", &R::StepSize);
}

void RecieveForce_OnParticlesCollision::awake() { _Rigidbody = object().getComponent<engine::RigidBody>(); }

engine::Vec3 RecieveForce_OnParticlesCollision::keepInside(const engine::Vec3& candidate,
                                                           const engine::Vec3& current) const {
  // Without a path the current position comes back, which the move reads as standing still and
  // ends.
  if (!_ConstrainPath) return current;
  engine::Vec3 lo(0), hi(0);
  bool any = false;
  for (const engine::ObjectHandle& p : _ConstrainPath->Points) {
    if (!p) continue;
    const engine::Vec3 at = p->transform().position();
    // The first live point seeds both corners; starting from the zero vectors would stretch the
    // box to the origin.
    lo = any ? glm::min(lo, at) : at;
    hi = any ? glm::max(hi, at) : at;
    any = true;
  }
  if (!any) return current;  // no box: nowhere to go
  engine::Vec3 out = candidate;
  // Axes are judged separately, so the object can slide along a side of the box: with x limited to
  // 0..4, candidate x 5 and current x 3.9 give 3.9, while y and z may still advance.
  for (int axis = 0; axis < 3; ++axis)
    if (candidate[axis] < lo[axis] || candidate[axis] > hi[axis]) out[axis] = current[axis];
  return out;
}

void RecieveForce_OnParticlesCollision::onParticleCollision(engine::SceneObject& particleSystem) {
  if (!isActiveAndEnabled() || particleSystem.name() != ParticlesGameobjectName || _isRunning) return;
  Collision_Direction = transform().position() - particleSystem.transform().position();
  startRoutine(move(Collision_Direction));
}

engine::Routine RecieveForce_OnParticlesCollision::move(engine::Vec3 direction) {
  if (_isRunning) co_return;
  _isRunning = true;
  const engine::Vec3 start = transform().position();
  const float len = glm::length(direction);
  // A direction of almost no length cannot be normalised, so the end is then the start itself.
  const engine::Vec3 end = start + (len > 1e-5f ? direction / len * StepSize : engine::Vec3(0));
  double elapsed = 0;
  while (elapsed < kJourney) {
    co_await engine::NextFrame{};
    elapsed += time().deltaTime();
    // The sine runs over a quarter period: 1.5 s into the 3 s it gives about 0.71, so a StepSize
    // of 5 has covered about 3.5 units.
    const float t =
        std::clamp(static_cast<float>(std::sin(elapsed / kJourney * std::numbers::pi / 2)), 0.0f, 1.0f);
    const engine::Vec3 current = transform().position();
    const engine::Vec3 corrected = keepInside(start + (end - start) * t, current);
    const engine::Vec3 step = corrected - current;
    // This is a squared length, so the limit is a step of 1e-5 units.
    if (glm::dot(step, step) < 1e-10f) {
      engine::log::info(
          "RecieveForce_OnParticlesCollision : \nCorrected Position same as old Position - Coroutine Exited "
          "!");
      break;
    }
    transform().setPosition(corrected);
  }
  _isRunning = false;
}
