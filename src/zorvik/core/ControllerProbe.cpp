/*
 * Queries and drives controllers through untyped slots, relying on child object names and
 * registered method names instead of their classes. The three queries treat an empty slot as a
 * plain false, while setActive, call and callLater go through target, which logs the empty slot
 * and lets them skip the work.
 */
#include "zorvik/core/ControllerProbe.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"

namespace {

// The text in `what` serves only the warning.
engine::Component* target(const engine::ComponentHandleBase& slot, std::string_view slotName,
                          std::string_view what) {
  engine::Component* c = slot.getBase();
  if (!c) engine::log::warn("Game_Manager : \n{} is not registered; {} skipped", slotName, what);
  return c;
}

}  // namespace

bool ControllerProbe::isOpen(const engine::ComponentHandleBase& slot) {
  engine::Component* c = slot.getBase();
  if (!c) return false;
  engine::SceneObject* content = c->object().findDescendant("Content");
  if (!content) return c->isActiveAndEnabled();
  if (!content->activeInHierarchy()) return false;
  auto* animations = content->getComponent<UI_Panel_Animations_Controller>();
  // An active "Content" that is neither loaded nor animating counts as closed. Without an
  // animation controller, being active is enough.
  return !animations || animations->isLoaded || animations->_isRunning;
}

// Ignores the animation state, so it can be true while isOpen is false.
bool ControllerProbe::isShowing(const engine::ComponentHandleBase& slot) {
  engine::Component* c = slot.getBase();
  if (!c) return false;
  engine::SceneObject* content = c->object().findDescendant("Content");
  return content ? content->activeInHierarchy() : c->object().activeInHierarchy();
}

bool ControllerProbe::isPartShowing(const engine::ComponentHandleBase& slot, std::string_view part) {
  engine::Component* c = slot.getBase();
  if (!c) return false;
  engine::SceneObject* o = c->object().findDescendant(part);
  return o && o->activeInHierarchy();
}

void ControllerProbe::setActive(const engine::ComponentHandleBase& slot, std::string_view slotName,
                                bool active) {
  if (engine::Component* c = target(slot, slotName, active ? "activation" : "deactivation"))
    c->object().setActive(active);
}

// False means that the slot was empty or the class has no such operation; both cases are logged.
bool ControllerProbe::call(const engine::ComponentHandleBase& slot, std::string_view slotName,
                           std::string_view method) {
  engine::Component* c = target(slot, slotName, method);
  if (!c) return false;
  if (!c->world().callMethod(*c, method)) {
    engine::log::warn("Game_Manager : \n{} ({}) has no operation {}", slotName, c->typeName(), method);
    return false;
  }
  return true;
}

// True means only that the call was scheduled; the method name is not checked here.
bool ControllerProbe::callLater(const engine::ComponentHandleBase& slot, std::string_view slotName,
                                std::string_view method, double delaySeconds) {
  engine::Component* c = target(slot, slotName, method);
  if (!c) return false;
  // The name is copied into a string because the text behind the view may be gone when the delay
  // ends.
  c->invoke(std::string(method), delaySeconds);
  return true;
}
