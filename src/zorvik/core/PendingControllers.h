#pragma once
// The slots whose controller classes are not part of the game yet, and every call the game
// makes on them. Each operation is declared here once, on the slot of its class and with
// the signature the class will have, so a misspelt operation or a call on the wrong slot
// does not compile. Until a class exists its slot may hold any component (tests put
// stand-ins there): the operation is called by its registered name, and an empty slot, or
// a component without that operation, is logged and skipped. When a class is built, its
// entries go from here and its call sites call it directly; with the last class the
// by-name mechanism below goes too.
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "zorvik/core/ControllersClass.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/ui/Panel_Controller.h"

// Reaches the component of a slot whose class is only declared.
class ControllerProbe {
 public:
  static engine::Component* target(const engine::ComponentHandleBase& slot, std::string_view slotName,
                                   std::string_view what) {
    engine::Component* c = slot.getBase();
    if (!c) engine::log::warn("Game_Manager : \n{} is not registered; {} skipped", slotName, what);
    return c;
  }
  static bool isOpen(const engine::ComponentHandleBase& slot) {
    const engine::Component* c = slot.getBase();
    return c && Panel_Controller::isOpen(*c);
  }
  static bool isShowing(const engine::ComponentHandleBase& slot) {
    const engine::Component* c = slot.getBase();
    return c && Panel_Controller::isShowing(*c);
  }
  static bool isPartShowing(const engine::ComponentHandleBase& slot, std::string_view part) {
    const engine::Component* c = slot.getBase();
    const engine::SceneObject* o = c ? c->object().findDescendant(part) : nullptr;
    return o && o->activeInHierarchy();
  }
  static void setActive(const engine::ComponentHandleBase& slot, std::string_view slotName, bool active) {
    if (engine::Component* c = target(slot, slotName, active ? "activation" : "deactivation"))
      c->object().setActive(active);
  }
  static void call(const engine::ComponentHandleBase& slot, std::string_view slotName,
                   std::string_view method) {
    engine::Component* c = target(slot, slotName, method);
    if (c && !c->world().callMethod(*c, method))
      engine::log::warn("Game_Manager : \n{} ({}) has no operation {}", slotName, c->typeName(), method);
  }
  static void callLater(const engine::ComponentHandleBase& slot, std::string_view slotName,
                        std::string_view method, double delaySeconds) {
    if (engine::Component* c = target(slot, slotName, method)) c->invoke(std::string(method), delaySeconds);
  }
};

namespace pending {

using P = ControllerProbe;

// ---- the loading panel's calls on the interface: ExtrasMenu_Controller ----
inline void ResetExtras(const ControllerSlot<ExtrasMenu_Controller>& s) {
  if (s.getBase()) P::call(s, "ExtrasMenu", "ResetExtras");
}

// ---- ExtrasMenu_Controller (ExtrasMenu) ----
inline void Hide(const ControllerSlot<ExtrasMenu_Controller>& s) { P::call(s, "ExtrasMenu", "Hide"); }
inline void UnHide(const ControllerSlot<ExtrasMenu_Controller>& s) { P::call(s, "ExtrasMenu", "UnHide"); }
inline void TimedToggle(const ControllerSlot<ExtrasMenu_Controller>& s) {
  P::call(s, "ExtrasMenu", "TimedToggle");
}
inline void UpdateDisplayes(const ControllerSlot<ExtrasMenu_Controller>& s) {
  P::call(s, "ExtrasMenu", "UpdateDisplayes");
}

// ---- Store_Panel_Controller (StorePanel) ----
// The page ("Store", "PowerUps") goes with the class; until then the store opens as it is.
inline void Activate(const ControllerSlot<Store_Panel_Controller>& s, const std::string& page) {
  engine::log::info("Game_Manager : \nthe store is asked for its page \"{}\"", page);
  P::call(s, "StorePanel", "Activate");
}
inline void freeDiamondsWatch(const ControllerSlot<Store_Panel_Controller>& s) {
  P::call(s, "StorePanel", "freeDiamondsWatch");
}

}  // namespace pending
