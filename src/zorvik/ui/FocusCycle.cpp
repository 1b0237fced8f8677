/*
 * Maintains a list of focusable objects and moves the selection through it. The caller owns the
 * candidates and the list; refresh() brings the list up to date, and tab() steps on from the
 * selected entry through FocusSelection. No state is kept here between calls.
 */
#include "zorvik/ui/FocusCycle.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "zorvik/ui/FocusSelection.h"
#include "zorvik/ui/focusWatcher_v2.h"

void FocusCycle::refresh(const std::vector<engine::ObjectHandle>& candidates,
                         std::vector<engine::ObjectHandle>& list) {
  // Handles of destroyed objects are dropped first, so they do not take a turn in the cycle.
  std::erase_if(list, [](const engine::ObjectHandle& h) { return !h; });
  for (const engine::ObjectHandle& h : candidates) {
    engine::SceneObject* o = h.get();
    if (!o) continue;
    const auto it = std::find(list.begin(), list.end(), h);
    if (o->activeInHierarchy()) {
      auto* watcher = o->getComponent<focusWatcher_v2>();
      if (!watcher) watcher = &o->addComponent<focusWatcher_v2>();
      if (!watcher->enabled()) watcher->setEnabled(true);
      if (it == list.end()) list.push_back(h);
    } else if (it != list.end()) {
      list.erase(it);
    }
  }
}

void FocusCycle::tab(const engine::World& world, const std::vector<engine::ObjectHandle>& list) {
  if (list.empty()) return;
  engine::SceneObject* current = FocusSelection::selected(world);
  std::size_t i = 0;
  for (std::size_t k = 0; k < list.size(); ++k)
    if (current && list[k].get() == current) {
      i = k;
      break;
    }
  // The modulo wraps: in a list of three, index 2 gives (2 + 1) % 3 = 0.
  FocusSelection::select(world, list[(i + 1) % list.size()].get());
}

bool FocusCycle::tabPressed(const engine::World& world) {
  auto* input = world.service<engine::Input>();
  return input && input->getKeyDown(engine::Key::Tab);
}
