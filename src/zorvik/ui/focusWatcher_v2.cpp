/*
 * Clones the manager's outline template under its own object in awake, then compares the selection
 * with that object in update and switches the clone to match. If the manager, the template or the
 * clone is missing, the handle stays empty and update returns early.
 */
#include "zorvik/ui/focusWatcher_v2.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/ui/FocusSelection.h"

void focusWatcher_v2::awake() {
  Game_Manager* manager = Game_Manager::Instance();
  if (!manager || !manager->focusOutlinerPrefab) {
    engine::log::warn("focusWatcher_v2 : \nno focus outline template; \"{}\" shows no outline",
                      object().name());
    return;
  }
  engine::SceneObject* clone = world().instantiate(manager->focusOutlinerPrefab, nullptr, nullptr, &object());
  if (!clone) return;
  clone->transform().setLocalPosition({0, 0, 0});
  clone->setAsFirstSibling();
  // Starts hidden; update shows it once the object is selected.
  clone->setActive(false);
  focusOutliner_clone = clone->handle();
}

void focusWatcher_v2::update() {
  engine::SceneObject* outline = focusOutliner_clone.get();
  if (!outline) return;
  const bool selected = FocusSelection::selected(world()) == &object();
  if (outline->activeSelf() != selected) outline->setActive(selected);
}
