/*
 * Hands the current direct children to FocusCycle each frame and moves the selection on Tab.
 */
#include "zorvik/ui/switchFocus_inChildren.h"

#include "engine/object/SceneObject.h"
#include "zorvik/ui/FocusCycle.h"

void switchFocus_inChildren::update() {
  std::vector<engine::ObjectHandle> children;
  for (engine::SceneObject* child : object().children()) children.push_back(child->handle());
  // Runs even while listenToTabPress is off, so activated_children keeps up.
  FocusCycle::refresh(children, activated_children);
  if (isActiveAndEnabled() && listenToTabPress && FocusCycle::tabPressed(world())) tabFocus();
}

void switchFocus_inChildren::tabFocus() { FocusCycle::tab(world(), activated_children); }
