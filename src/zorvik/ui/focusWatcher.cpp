/*
 * Polls the world's selection in update and calls setActive only when the outline's state differs,
 * after awake has hidden the outline at the start.
 */
#include "zorvik/ui/focusWatcher.h"

#include "engine/object/SceneObject.h"
#include "zorvik/ui/FocusSelection.h"

void focusWatcher::awake() {
  if (engine::SceneObject* outline = focusOutliner_gameObject.get()) outline->setActive(false);
}

void focusWatcher::update() {
  engine::SceneObject* outline = focusOutliner_gameObject.get();
  if (!outline) return;
  const bool selected = FocusSelection::selected(world()) == &object();
  if (outline->activeSelf() != selected) outline->setActive(selected);
}
