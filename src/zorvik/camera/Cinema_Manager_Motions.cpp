// The cinema manager's timed moves: turns, moves, shakes, camera switches, mask fades and
// the castle egg's landing, all in game time.
#include <algorithm>
#include <cmath>
#include <random>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "zorvik/camera/Cinema_Manager.h"

using engine::Vec3;

namespace {

// Fraction of a move done, from 0 to 1: 2.5 s of 10 gives 0.25, and 12 s of 10 gives 1. A zero or
// negative duration counts as finished, which avoids dividing by zero.
float progress(double elapsed, double seconds) {
  return seconds <= 0 ? 1.0f : static_cast<float>(std::clamp(elapsed / seconds, 0.0, 1.0));
}

void setActive(const engine::ObjectHandle& o, bool active) {
  if (engine::SceneObject* s = o.get()) s->setActive(active);
}

}  // namespace

// Turns by an amount relative to the starting angles. Each frame is computed from e0, not from the
// previous frame, so rounding doesn't build up. A call made while another turn runs is dropped,
// not queued.
engine::Routine Cinema_Manager::Rotate(Self self, engine::ObjectHandle object, Vec3 eulerDegrees,
                                       double seconds) {
  if (self->_isRotating || !object) co_return;
  self->_isRotating = true;
  const Vec3 e0 = object->transform().localEulerAngles();
  double elapsed = 0;
  for (;;) {
    const float g = progress(elapsed, seconds);
    // The handle is looked up again every frame because the object may disappear while the routine
    // is suspended; the timing then runs on without it.
    if (engine::SceneObject* o = object.get()) o->transform().setLocalEulerAngles(e0 + g * eulerDegrees);
    // The wait comes before the end test, so the final angles are held for one frame before the
    // caller continues. The translating moves test first and return in the frame they arrive.
    co_await engine::NextFrame{};
    // The manager may be gone after any wait, so it is tested before its clock or flags are
    // touched.
    if (!self) co_return;
    if (g >= 1) break;
    elapsed += self->time().deltaTime();
  }
  self->_isRotating = false;
}

engine::Routine Cinema_Manager::Translate_Rotate(Self self, engine::ObjectHandle translateObject,
                                                 engine::ObjectHandle rotateObject, Vec3 shift,
                                                 Vec3 eulerDegrees, double seconds) {
  // Needs both objects, since one progress value drives the shift and the turn in step. Either one
  // missing skips the whole move.
  if (self->_isTranslatingRotating || !translateObject || !rotateObject) co_return;
  self->_isTranslatingRotating = true;
  const Vec3 p0 = translateObject->transform().localPosition();
  const Vec3 e0 = rotateObject->transform().localEulerAngles();
  double elapsed = 0;
  for (;;) {
    const float g = progress(elapsed, seconds);
    if (engine::SceneObject* o = translateObject.get()) o->transform().setLocalPosition(p0 + g * shift);
    if (engine::SceneObject* o = rotateObject.get())
      o->transform().setLocalEulerAngles(e0 + g * eulerDegrees);
    if (g >= 1) break;
    co_await engine::NextFrame{};
    if (!self) co_return;
    elapsed += self->time().deltaTime();
  }
  self->_isTranslatingRotating = false;
}

engine::Routine Cinema_Manager::Translate_Dual(Self self, engine::ObjectHandle object_1,
                                               engine::ObjectHandle object_2, Vec3 shift_1, Vec3 shift_2,
                                               double seconds) {
  // Only the first object is required. Translate relies on this and passes an empty second one.
  if (self->_isDualMotionRunning || !object_1) co_return;
  self->_isDualMotionRunning = true;
  const Vec3 p1 = object_1->transform().localPosition();
  const Vec3 p2 = object_2 ? object_2->transform().localPosition() : Vec3{};
  double elapsed = 0;
  for (;;) {
    const float g = progress(elapsed, seconds);
    if (engine::SceneObject* o = object_1.get()) o->transform().setLocalPosition(p1 + g * shift_1);
    if (engine::SceneObject* o = object_2.get()) o->transform().setLocalPosition(p2 + g * shift_2);
    if (g >= 1) break;
    co_await engine::NextFrame{};
    if (!self) co_return;
    elapsed += self->time().deltaTime();
  }
  self->_isDualMotionRunning = false;
}

engine::Routine Cinema_Manager::Translate(Self self, engine::ObjectHandle object_1, Vec3 shift_1,
                                          double seconds) {
  // Shares _isDualMotionRunning with Translate_Dual, so the two can't overlap: the later call is
  // dropped.
  co_await Translate_Dual(self, object_1, engine::ObjectHandle{}, shift_1, Vec3{}, seconds);
}

// Higher factors shake faster: 0 or less gives 0.125 s a leg, 5 gives 0.0625 s, and 9 or more
// gives 0.0125 s. The cap at 9 matters, because at 10 the leg would be 0 and Shake_Camera would
// loop forever without waiting for a frame.
double Cinema_Manager::shakeLegSeconds(float shakeFactor) {
  if (shakeFactor <= 0) return kShakeLegSeconds;
  return kShakeLegSeconds * (1 - std::min(static_cast<double>(shakeFactor), 9.0) / 10);
}

// Runs until stopped from outside and never clears _isCameraShaking itself; stopShake and
// Activate_PlayCamera do that.
engine::Routine Cinema_Manager::Shake_Camera(Self self, engine::ObjectHandle cameraObject, Vec3 shakeVector,
                                             float shakeFactor) {
  if (self->_isCameraShaking || !cameraObject) co_return;
  self->_isCameraShaking = true;
  const Vec3 p0 = cameraObject->transform().localPosition();
  const double leg = shakeLegSeconds(shakeFactor);
  // Seeded: the shake looks random but plays the same in every run.
  std::minstd_rand random(0xf11);
  for (;;) {
    Vec3 d;
    for (int axis = 0; axis < 3; ++axis) {
      // The distribution needs its lower bound not above its upper one, so a negative component is
      // made positive. A component of 0 keeps that axis still.
      const float extent = std::abs(shakeVector[axis]);
      d[axis] = std::uniform_real_distribution<float>(-extent, extent)(random);
    }
    // One leg out to the random offset and one back to p0, so successive shakes don't drift. At
    // 0.125 s a leg, a round trip takes about 0.25 s.
    for (int back = 0; back < 2; ++back) {
      const Vec3 from = back ? p0 + d : p0;
      const Vec3 to = back ? p0 : p0 + d;
      double elapsed = 0;
      while (elapsed < leg) {
        co_await engine::NextFrame{};
        if (!self) co_return;
        elapsed += self->time().deltaTime();
        if (engine::SceneObject* o = cameraObject.get())
          o->transform().setLocalPosition(from + progress(elapsed, leg) * (to - from));
      }
      if (engine::SceneObject* o = cameraObject.get()) o->transform().setLocalPosition(to);
    }
  }
}

void Cinema_Manager::stopShake() {
  stopRoutine(_shake);
  _shake = {};
  // The stopped routine can't reset this flag, and while it is set Shake_Camera refuses to start.
  _isCameraShaking = false;
}

engine::Routine Cinema_Manager::WaitForNextButtonPress(Self self) {
  setActive(self->next_Button, true);
  for (;;) {
    Cinema_Manager* c = self.get();
    if (!c) co_return;
    // A press made before the wait began also counts, and lets the film straight through.
    if (c->nextButtonPressed) break;
    co_await engine::NextFrame{};
  }
  // Uses up the press; left set, it would satisfy the next wait as well.
  self->nextButtonPressed = false;
  setActive(self->next_Button, false);
}

engine::Routine Cinema_Manager::fadeMask(Self self, float from, float to, double seconds) {
  engine::ui::CanvasGroup* mask = self->Fade_In_Out_MaskCG.get();
  // With no mask in the scene the fade takes no time, so cameras still switch, only without the
  // cover.
  if (!mask) co_return;
  mask->alpha = from;
  double elapsed = 0;
  while (elapsed < seconds) {
    co_await engine::NextFrame{};
    // Both the manager and the mask are looked up again, since either may have gone during the
    // wait.
    if (!self || !(mask = self->Fade_In_Out_MaskCG.get())) co_return;
    elapsed += self->time().deltaTime();
    mask->alpha = from + progress(elapsed, seconds) * (to - from);
  }
  // Lands on the exact end value, and is the whole effect when the duration is 0.
  mask->alpha = to;
}

// Covers the screen in the first half of fadeTime, switches, and uncovers it in the second: 2 s
// means 1 s each way, and 0 is a straight cut.
engine::Routine Cinema_Manager::Activate_Camera(Self self, engine::ObjectHandle cameraObject,
                                                double fadeTime) {
  if (self->_isActivatingCamera) co_return;
  self->_isActivatingCamera = true;
  co_await fadeMask(self, 0, 1, fadeTime / 2);
  Cinema_Manager* c = self.get();
  if (!c) co_return;
  // The play camera isn't just another rig: choosing it ends the film, so this test must come
  // before SetActive_Camera.
  if (cameraObject == c->Main_Camera) {
    c->Activate_PlayCamera();  // stops this routine with every other
    co_return;
  }
  c->SetActive_Camera(cameraObject);
  co_await fadeMask(self, 1, 0, fadeTime / 2);
  if (Cinema_Manager* d = self.get()) d->_isActivatingCamera = false;
}

// True fades to opaque and false back to clear. It writes the same mask alpha as Activate_Camera
// but under its own flag, so callers must not overlap the two.
engine::Routine Cinema_Manager::FadeCameraMask(Self self, bool in) {
  if (self->_isMaskFading) co_return;
  self->_isMaskFading = true;
  co_await fadeMask(self, in ? 0.0f : 1.0f, in ? 1.0f : 0.0f, kMaskFadeSeconds);
  if (Cinema_Manager* c = self.get()) c->_isMaskFading = false;
}

// Takes about 9 s: 4 s in place after the particles appear, 4 s down, and 1 s at rest.
engine::Routine Cinema_Manager::Landing_Egg(Self self) {
  if (self->_isEggLanding) co_return;
  self->_isEggLanding = true;
  engine::RigidBody* egg = self->CastleEgg.get();
  if (!egg) {
    engine::log::error("Cinema_Manager : \nno CastleEgg to land");
    self->_isEggLanding = false;
    co_return;
  }
  // From here the egg is placed by its transform, so it is made kinematic first to keep physics
  // from moving it as well.
  egg->setKinematic(true);
  const engine::ObjectHandle eggObject = egg->object().handle();
  const Vec3 at = eggObject->transform().position();
  const engine::Quat none{1, 0, 0, 0};
  if (self->CastleEggParticlesPrefab) self->world().instantiate(self->CastleEggParticlesPrefab, &at, &none);
  co_await engine::WaitSeconds{4};
  if (!self || !eggObject) co_return;
  const Vec3 from = eggObject->transform().position();
  // Straight down to world height 1, keeping x and z. From a height of 2001, for example, the egg
  // is at 1001 after 2 s.
  const Vec3 to{from.x, 1, from.z};
  double elapsed = 0;
  while (elapsed < 4) {
    co_await engine::NextFrame{};
    if (!self || !eggObject) co_return;
    elapsed += self->time().deltaTime();
    eggObject->transform().setPosition(from + progress(elapsed, 4) * (to - from));
  }
  eggObject->transform().setPosition(to);
  co_await engine::WaitSeconds{1};
  if (Cinema_Manager* c = self.get()) c->_isEggLanding = false;
}
