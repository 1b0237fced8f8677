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

// ---- Loading_Panel_Controller (LoadingPanel): built; these forward to it, so the
//      panels that reach it through here keep compiling until they call it directly ----
inline void Activate_ReloadPreparation(const ControllerSlot<Loading_Panel_Controller>& s) {
  if (Loading_Panel_Controller* c = s.get())
    c->Activate_ReloadPreparation();
  else
    P::target(s, "LoadingPanel", "Activate_ReloadPreparation");
}
inline void Activate(const ControllerSlot<Loading_Panel_Controller>& s, const std::string& sceneName,
                     bool adWatched) {
  if (Loading_Panel_Controller* c = s.get())
    c->Activate(sceneName, adWatched);
  else
    P::target(s, "LoadingPanel", "Activate");
}
inline void ActivatePlayRequest(const ControllerSlot<Loading_Panel_Controller>& s, int levelNum) {
  if (Loading_Panel_Controller* c = s.get())
    c->ActivatePlayRequest(levelNum);
  else
    P::target(s, "LoadingPanel", "ActivatePlayRequest");
}
inline void ReloadCurrentLevel(const ControllerSlot<Loading_Panel_Controller>& s) {
  if (Loading_Panel_Controller* c = s.get())
    c->ReloadCurrentLevel();
  else
    P::target(s, "LoadingPanel", "ReloadCurrentLevel");
}
inline bool isOpen(const ControllerSlot<Loading_Panel_Controller>& s) {
  const Loading_Panel_Controller* c = s.get();
  return c && c->isActive();
}
inline bool isShowing(const ControllerSlot<Loading_Panel_Controller>& s) { return isOpen(s); }

// ---- RateGame_Panel_Controller (_RateGame_Panel_Controller) ----
inline void Activate(const ControllerSlot<RateGame_Panel_Controller>& s) {
  P::call(s, "_RateGame_Panel_Controller", "Activate");
}

// ---- panels that only hold the back key and the pause panel back while open ----
inline bool isOpen(const ControllerSlot<RateGame_Panel_Controller>& s) { return P::isOpen(s); }

}  // namespace pending
