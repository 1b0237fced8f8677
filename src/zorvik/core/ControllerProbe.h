#pragma once
#include <string_view>

#include "engine/object/Handle.h"

// How the manager reads and drives a registered controller whose class it does not
// include: through the slot's component, its panel parts ("Content" and its animation
// controller) and its operations registered by name. An empty slot is logged and skipped.
class ControllerProbe {
 public:
  // The panel is opening, shown or closing (its "Content" is up and animated or loaded);
  // a controller without a "Content" counts while its object is active.
  static bool isOpen(const engine::ComponentHandleBase& slot);
  // The controller's "Content" (or, without one, its object) is active.
  static bool isShowing(const engine::ComponentHandleBase& slot);
  // The named descendant of the controller's object is active (the fairy's "background").
  static bool isPartShowing(const engine::ComponentHandleBase& slot, std::string_view part);
  // Activates or deactivates the controller's object.
  static void setActive(const engine::ComponentHandleBase& slot, std::string_view slotName, bool active);
  // Calls a no-argument operation registered for the controller's class.
  static bool call(const engine::ComponentHandleBase& slot, std::string_view slotName,
                   std::string_view method);
  // The same, `delaySeconds` of game time later.
  static bool callLater(const engine::ComponentHandleBase& slot, std::string_view slotName,
                        std::string_view method, double delaySeconds);
};
