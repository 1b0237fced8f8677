/*
 * Answers whether an object may take input by asking the enabled groups on it and on its parents,
 * nearest first.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/object/SceneObject.h"

namespace engine::ui {

void CanvasGroup::describe(ComponentTypeBuilder<CanvasGroup>& type) {
  type.field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

bool CanvasGroup::allowsInteraction(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->getComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      if (!g->interactable) return false;
      // Noted after the interactable test, so a group that ignores its parents can still refuse by
      // itself.
      stop |= g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace engine::ui
