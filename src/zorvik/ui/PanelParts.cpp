/*
 * Small scene-tree helpers shared by the panels. They keep no state: what they find is returned as
 * a handle or written to the caller's fields. A missing object is tolerated and gives an empty
 * handle, false or no action.
 */
#include "zorvik/ui/PanelParts.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/ui/Button.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"

// Without a "Content" the three outputs stay as they were. A panel whose `added` is still false
// therefore tries again at its next open().
bool PanelParts::attach(engine::SceneObject& root, engine::ObjectHandle& content,
                        engine::ComponentHandle<UI_Panel_Animations_Controller>& controller, bool& added) {
  engine::SceneObject* c = Game_Manager::getChildGameObject(&root, "Content");
  if (!c) return false;
  content = c->handle();
  auto* animations = c->getComponent<UI_Panel_Animations_Controller>();
  if (!animations) animations = &c->addComponent<UI_Panel_Animations_Controller>();
  controller = animations;
  added = true;
  return true;
}

void PanelParts::moveToNextToLast(engine::SceneObject& object) {
  // The object is itself one of the counted children: among 5 it goes to index 3, just below the
  // one at index 4. For an only child, max() turns 1 - 2 = -1 into 0.
  if (engine::SceneObject* parent = object.parent())
    object.setSiblingIndex(std::max(0, static_cast<int>(parent->childCount()) - 2));
}

bool PanelParts::isLoaded(const engine::ComponentHandle<UI_Panel_Animations_Controller>& controller) {
  return controller && controller->isLoaded;
}

engine::ObjectHandle PanelParts::child(engine::SceneObject& root, const char* name) {
  engine::SceneObject* o = Game_Manager::getChildGameObject(&root, name);
  return o ? o->handle() : engine::ObjectHandle();
}

engine::ComponentHandle<engine::ui::Button> PanelParts::button(engine::SceneObject* object) {
  if (!object) return {};
  return engine::ComponentHandle<engine::ui::Button>(
      object->getComponentInChildren<engine::ui::Button>(true));
}

void PanelParts::show(const engine::ObjectHandle& object, bool visible) {
  if (engine::SceneObject* o = object.get()) o->setActive(visible);
}

void PanelParts::setInteractable(const engine::ComponentHandle<engine::ui::Button>& button,
                                 bool interactable) {
  if (engine::ui::Button* b = button.get()) b->interactable = interactable;
}
