/*
 * Moves a bowl along its rail in two routines, push and slideBack, started from trigger hits.
 * takeRail must succeed first, since pushTowards does nothing while _usable is false. A hit leads
 * to pushTowards, which clears both running flags, stops the old routines and starts push; push
 * then hands over to slideBack if the receiver allows it. Both routines set the transform directly
 * and call the virtual hooks, through which derived receivers keep their own state.
 */
#include "zorvik/level/AirRailReceiver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Time.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"

namespace {
// A direction too short to normalise gives zero instead of a division by zero; the push then runs
// its time on the spot.
engine::Vec3 unitOrZero(const engine::Vec3& v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : engine::Vec3(0);
}
}  // namespace

void AirRailReceiver::logLine(const std::string& message, bool error) const {
  if (error)
    engine::log::error("{} : \n{}", typeName(), message);
  else
    engine::log::info("{} : \n{}", typeName(), message);
}

bool AirRailReceiver::takeRail(int points) {
  // Cleared first, so that each early return below leaves the receiver unusable.
  _usable = false;
  if (!_ConstrainPath) {
    logLine("Path is null - please check !", true);
    return false;
  }
  if (points > 0 && _ConstrainPath->Num_Of_Points() != points) {
    logLine("Path should have exactly " + std::to_string(points) + " points - please check !", true);
    return false;
  }
  for (const engine::ObjectHandle& p : _ConstrainPath->Points)
    if (!p) {
      logLine("Path has a missing point - please check !", true);
      return false;
    }
  if (!mover()) {
    logLine("the receiver must sit on a child of the object it moves - please check !", true);
    return false;
  }
  // The body is optional: a mover without one still makes a usable rail.
  _Rigidbody = mover()->getComponent<engine::RigidBody>();
  _usable = true;
  return true;
}

int AirRailReceiver::pointCount() const { return _ConstrainPath ? _ConstrainPath->Num_Of_Points() : 0; }

// An index outside the path gives the mover's own position, so a caller measuring the distance to
// it gets zero.
engine::Vec3 AirRailReceiver::point(int k) const {
  if (!_ConstrainPath || k < 0 || k >= pointCount())
    return mover() ? mover()->transform().position() : engine::Vec3(0);
  const engine::ObjectHandle& p = _ConstrainPath->Points[static_cast<std::size_t>(k)];
  return p ? p->transform().position() : engine::Vec3(0);
}

void AirRailReceiver::pushTowards(int k, const engine::Vec3& direction) {
  if (!_usable || !mover() || k < 0 || k >= pointCount()) return;
  const engine::Vec3 start = mover()->transform().position();
  const engine::Vec3 end = start + unitOrZero(direction) * StepSize;
  logLine("interrupting all other co-routines");
  // A stopped routine doesn't get to reset its own flag. Left set, _isRunning would make the new
  // push return at once, and _isGravityLerping would do the same to the next slide.
  _isRunning = false;
  _isGravityLerping = false;
  stopAllRoutines();
  startRoutine(push(k, start, end));
}

// The vectors are taken by value because the routine outlives the locals of pushTowards.
engine::Routine AirRailReceiver::push(int k, engine::Vec3 start, engine::Vec3 end) {
  if (_isRunning) co_return;
  _isRunning = true;
  logLine("Lerping " + std::to_string(k) + " in progress...");
  const engine::Vec3 target = point(k);
  double elapsed = 0;
  while (elapsed < kJourney) {
    co_await engine::NextFixedStep{};
    // Fetched again after the wait, as the parent may have gone in the meantime.
    engine::SceneObject* m = mover();
    if (!m) co_return;
    elapsed += time().fixedDeltaTime();
    // Sine of a quarter turn: halfway, at 1 s, t is about 0.71, so a StepSize of 16 has already
    // covered 11.3 units.
    const float t =
        std::clamp(static_cast<float>(std::sin(elapsed / kJourney * std::numbers::pi / 2)), 0.0f, 1.0f);
    // Tests the position left by the step before. With points 10 apart and a StepSize of 16, the
    // bowl passes 9.5 units after about 0.81 s and locks on the following step. With a StepSize of
    // 8 it stops at 8 units, without a lock or onLocked.
    if (glm::length(m->transform().position() - target) > kLockDistance) {
      m->transform().setPosition(start + (end - start) * t);
      continue;
    }
    logLine("Locking into position");
    m->transform().setPosition(target);
    if (k == 1) logLine("first point reached - locking first lerp - allowing second lerp!");
    onLocked(k);
    break;
  }
  engine::SceneObject* m = mover();
  if (!m) co_return;
  if (slidesBack() && k >= 1) {
    const engine::Vec3 from = m->transform().position();
    // The slide covers one whole segment from where the bowl stands, locked or not. With points at
    // heights 0 and 10, a bowl stopped at 4 aims for -6 and locks onto 0 on the way down.
    const engine::Vec3 to = from - (point(k) - point(k - 1));
    if (Gravity_Coroutine.running()) stopRoutine(Gravity_Coroutine);
    // The slide stopped above can't clear this itself, and the new one would refuse to start.
    _isGravityLerping = false;
    Gravity_Coroutine = startRoutine(slideBack(k, from, to));
  }
  _isRunning = false;
}

engine::Routine AirRailReceiver::slideBack(int k, engine::Vec3 from, engine::Vec3 to) {
  // A level or rising way back leaves the bowl where it is, and onGravityTimeout isn't called.
  if (!UseGravity || _isGravityLerping || !(from.y > to.y)) co_return;
  _isGravityLerping = true;
  for (;;) {
    logLine("Lerping Gravity in progress...");
    // A new hit during this wait stops the routine, so the bowl can be pushed on before it starts
    // to fall.
    co_await engine::WaitSeconds{kGravityDelay};
    if (k == 1) logLine("Timeout - locking second lerp");
    onGravityTimeout(k);
    const engine::Vec3 target = point(k - 1);
    double elapsed = 0;
    bool locked = false;
    while (elapsed < kJourney) {
      co_await engine::NextFixedStep{};
      engine::SceneObject* m = mover();
      if (!m) co_return;
      elapsed += time().fixedDeltaTime();
      // One minus cosine: at 1 s t is about 0.29. The clamp matters on the last step, where a time
      // past 2 s would give more than 1 and overshoot the end.
      const float t =
          std::clamp(static_cast<float>(1 - std::cos(elapsed / kJourney * std::numbers::pi / 2)), 0.0f, 1.0f);
      if (glm::length(m->transform().position() - target) > kLockDistance) {
        // Called before the move on each step still outside the lock distance, so a receiver can
        // accept a push in mid-slide.
        whileSliding(k);
        m->transform().setPosition(from + (to - from) * t);
        continue;
      }
      logLine("Locking into position");
      m->transform().setPosition(target);
      if (k == 1) logLine("first point reached !");
      if (k == 2) logLine("second point reached !");
      onSlideLocked(k);
      // A slide that runs out of time without locking ends the chain.
      locked = true;
      break;
    }
    // A rail that keeps falling below the point just reached goes on sliding.
    if (!locked || !chainsSlides() || k < 2 || !(point(k - 1).y > point(k - 2).y)) break;
    engine::SceneObject* m = mover();
    if (!m) co_return;
    // From here the hooks get the lower index. With heights 0, 5 and 10, the slide from 10 to 5
    // runs with k = 2, then the one from 5 to 0 with k = 1, after another wait.
    --k;
    from = m->transform().position();
    to = from - (point(k) - point(k - 1));
  }
  _isGravityLerping = false;
}
