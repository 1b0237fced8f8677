#include "zorvik/ui/PanelParts.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"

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
  if (engine::SceneObject* parent = object.parent())
    object.setSiblingIndex(std::max(0, static_cast<int>(parent->childCount()) - 2));
}

bool PanelParts::isLoaded(const engine::ComponentHandle<UI_Panel_Animations_Controller>& controller) {
  return controller && controller->isLoaded;
}
