/*
 * Looks up the world's event system on each call to read or move its selection; without one,
 * selected() gives null and select() does nothing.
 */
#include "zorvik/ui/FocusSelection.h"

#include "engine/object/World.h"
#include "engine/ui/EventSystem.h"

engine::ui::EventSystem* FocusSelection::events(const engine::World& world) {
  return world.service<engine::ui::EventSystem>();
}

engine::SceneObject* FocusSelection::selected(const engine::World& world) {
  auto* e = events(world);
  return e ? e->selected() : nullptr;
}

void FocusSelection::select(const engine::World& world, engine::SceneObject* object) {
  if (auto* e = events(world)) {
    e->clearSelection();
    e->setSelected(object);
  }
}
