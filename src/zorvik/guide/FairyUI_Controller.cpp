/*
 * Animates the fairy figures: blinking lids for the interface fairy and the 3D fairy, fluttering
 * wings for the latter, and a sparkle burst. Both onEnable methods build a list of lids, each with
 * its home position and travel, and hand it to one shared coroutine that reports back through a
 * pointer to the owner's _isBlinking. The interface fairy looks its parts up by name in awake, so
 * that has to run before its onEnable; the 3D fairy takes its parts from described fields.
 */
#include "zorvik/guide/FairyUI_Controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "zorvik/core/Game_Manager.h"

namespace {

// A child that is not found gives an empty handle, which place() skips, so a figure lacking one
// lid still blinks with the others.
engine::ObjectHandle findPart(engine::SceneObject* from, const char* name) {
  engine::SceneObject* o = Game_Manager::getChildGameObject(from, name);
  return o ? o->handle() : engine::ObjectHandle{};
}

// An interface part is placed by its anchored position (its transform follows the layout);
// a model part by its local position.
engine::Vec3 homeOf(engine::SceneObject& s) {
  if (auto* r = s.getComponent<engine::ui::RectTransform>()) return {r->anchoredPosition, 0};
  return s.transform().localPosition();
}

// The home is read once, at the moment of this call, and every later position of the lid is
// computed from it.
EyelidBlink::Lid lid(const engine::ObjectHandle& o, engine::Vec3 offset) {
  engine::SceneObject* s = o.get();
  return {o, s ? homeOf(*s) : engine::Vec3{}, offset};
}

// g runs from 0 (home) to 1 (full travel). With home y 20 and offset y -7.9, g = 0.5 puts the lid
// at 16.05. Working from home and not from the current position keeps rounding errors from adding
// up.
void place(const EyelidBlink::Lid& l, float g) {
  engine::SceneObject* s = l.object.get();
  if (!s) return;
  const engine::Vec3 p = l.home + g * l.offset;
  // This choice must match the one in homeOf, or a home read in one coordinate space would be
  // written into the other.
  if (auto* r = s->getComponent<engine::ui::RectTransform>())
    r->anchoredPosition = {p.x, p.y};
  else
    s->transform().setLocalPosition(p);
}

}  // namespace

// The lids are taken by value because the coroutine outlives the caller's list. In both callers
// `blinking` points into the host, so the host is checked after each wait before the flag is
// written.
engine::Routine EyelidBlink::cycle(engine::ComponentHandle<engine::Component> host, std::vector<Lid> lids,
                                   double legSeconds, bool* blinking) {
  // A fixed seed: the blinks differ from one another but replay the same in every run.
  std::minstd_rand random(0x5eed);
  // Both ends are included, so a pause is 1, 2, 3 or 4 seconds.
  std::uniform_int_distribution<int> pause(1, 4);
  for (;;) {
    co_await engine::WaitSeconds{static_cast<double>(pause(random))};
    if (!host) co_return;
    *blinking = true;
    // Leg 0 closes the lids, leg 1 opens them.
    for (int leg = 0; leg < 2; ++leg) {
      double elapsed = 0;
      while (elapsed < legSeconds) {
        co_await engine::NextFrame{};
        engine::Component* h = host.get();
        if (!h) co_return;
        elapsed += h->time().deltaTime();
        // The clamp makes a leg end exactly at 1 even when a frame overshoots: with 0.25 s legs
        // and 0.1 s frames, g goes 0.4, 0.8, 1.
        const auto g = static_cast<float>(std::clamp(elapsed / legSeconds, 0.0, 1.0));
        for (const Lid& l : lids) place(l, leg == 0 ? g : 1 - g);
      }
    }
    if (!host) co_return;
    *blinking = false;
  }
}

void FairyUI_Controller::describe(engine::ComponentTypeBuilder<FairyUI_Controller>& type) { (void)type; }

void FairyUI_Controller::awake() {
  engine::SceneObject* self = &object();
  eyeLid_upRight = findPart(self, "eyeLid_upRight");
  eyeLid_downRight = findPart(self, "eyeLid_downRight");
  eyeLid_upLeft = findPart(self, "eyeLid_upLeft");
  eyeLid_downLeft = findPart(self, "eyeLid_downLeft");
  eyelashes_right = findPart(self, "eyelashes_right");
  eyelashes_left = findPart(self, "eyelashes_left");
}

void FairyUI_Controller::onEnable() {
  const engine::Vec3 down{0, -kUpperTravel, 0}, up{0, kLowerTravel, 0};
  // The eyelashes share the upper lids' offset so that they come down together with them.
  std::vector<EyelidBlink::Lid> lids{lid(eyeLid_upRight, down),  lid(eyeLid_upLeft, down),
                                     lid(eyelashes_right, down), lid(eyelashes_left, down),
                                     lid(eyeLid_downRight, up),  lid(eyeLid_downLeft, up)};
  _isBlinking = false;
  startRoutine(EyelidBlink::cycle(engine::ComponentHandle<engine::Component>(this), std::move(lids),
                                  kBlinkLegSeconds, &_isBlinking));
}

void Fairy_Controller::describe(engine::ComponentTypeBuilder<Fairy_Controller>& type) {
  type.field("Wing_Left_Up", &Fairy_Controller::Wing_Left_Up)
      .field("Wing_Right_Up", &Fairy_Controller::Wing_Right_Up)
      .field("Wing_Left_Down", &Fairy_Controller::Wing_Left_Down)
      .field("Wing_Right_Down", &Fairy_Controller::Wing_Right_Down)
      .field("EyeLid_Up_Right", &Fairy_Controller::EyeLid_Up_Right)
      .field("EyeLid_Up_Left", &Fairy_Controller::EyeLid_Up_Left)
      .field("EyeLid_Down_Right", &Fairy_Controller::EyeLid_Down_Right)
      .field("EyeLid_Down_Left", &Fairy_Controller::EyeLid_Down_Left);
}

void Fairy_Controller::update() {
  // The order matters: the loop below gives the first two, the left wings, the positive swing and
  // the right ones its negative.
  const engine::ObjectHandle* wings[] = {&Wing_Left_Up, &Wing_Left_Down, &Wing_Right_Up, &Wing_Right_Down};
  // A missing wing still gets an entry, a zero turn, so that the indexes of wings and wingRest_
  // stay aligned.
  if (wingRest_.empty())
    for (const engine::ObjectHandle* w : wings)
      wingRest_.push_back(w->get() ? (*w)->transform().localEulerAngles() : engine::Vec3{});
  flapClock_ += time().deltaTime();
  // A sine of 6 full cycles a second: after 1/24 s, a quarter cycle, the swing is at its peak of
  // 35 degrees.
  const float swing =
      kFlapDegrees * static_cast<float>(std::sin(flapClock_ * kFlapsPerSecond * 2 * std::numbers::pi));
  for (std::size_t i = 0; i < 4 && i < wingRest_.size(); ++i)
    if (engine::SceneObject* w = wings[i]->get())
      w->transform().setLocalEulerAngles(wingRest_[i] + engine::Vec3{0, i < 2 ? swing : -swing, 0});
}

void Fairy_Controller::onEnable() {
  const engine::Vec3 down{0, -kUpperTravel, 0}, up{0, kLowerTravel, 0};
  // The same cycle and leg length as the interface fairy, but with this class's much smaller
  // travels, and no eyelashes.
  std::vector<EyelidBlink::Lid> lids{lid(EyeLid_Up_Right, down), lid(EyeLid_Up_Left, down),
                                     lid(EyeLid_Down_Right, up), lid(EyeLid_Down_Left, up)};
  _isBlinking = false;
  startRoutine(EyelidBlink::cycle(engine::ComponentHandle<engine::Component>(this), std::move(lids),
                                  FairyUI_Controller::kBlinkLegSeconds, &_isBlinking));
}

void FairyAnimationFunctions::describe(engine::ComponentTypeBuilder<FairyAnimationFunctions>& type) {
  type.field("scaleFairyParticlesPrefab", &FairyAnimationFunctions::scaleFairyParticlesPrefab)
      .method("InstantiateZoomParticles", &FairyAnimationFunctions::InstantiateZoomParticles);
}

void FairyAnimationFunctions::InstantiateZoomParticles() {
  engine::SceneObject* burst = world().instantiate(scaleFairyParticlesPrefab, nullptr, nullptr, &object());
  if (!burst) return;
  burst->setActive(true);
  // Scale and anchored position are set outright, so the burst does not depend on the values
  // stored in its template.
  burst->transform().setLocalScale({1, 1, 1});
  if (auto* r = burst->getComponent<engine::ui::RectTransform>()) r->anchoredPosition = {0, 0};
}
