#pragma once
#include <vector>

#include "engine/object/Handle.h"

namespace engine {
class World;
}

// The shared steps of the Tab focus components.
class FocusCycle {
 public:
  // Active candidates get an enabled focusWatcher_v2 and join the list (once, in the
  // order they became active); inactive ones leave it.
  static void refresh(const std::vector<engine::ObjectHandle>& candidates,
                      std::vector<engine::ObjectHandle>& list);
  // Selects the entry after the current selection (the second when nothing in the list
  // is selected), wrapping.
  static void tab(const engine::World& world, const std::vector<engine::ObjectHandle>& list);
  static bool tabPressed(const engine::World& world);
};
