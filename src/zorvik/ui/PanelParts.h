#pragma once
#include "engine/object/Handle.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine
class UI_Panel_Animations_Controller;

// The parts every dialog finds when it wakes: its "Content" child and the animation
// controller on it (added when the scene did not give one), and the sibling moves that
// keep an overlay on top.
class PanelParts {
 public:
  // Finds "Content" under `root` and its animation controller (adding one when the scene
  // gave none) and sets `added`; false (logged) without a "Content".
  static bool attach(engine::SceneObject& root, engine::ObjectHandle& content,
                     engine::ComponentHandle<UI_Panel_Animations_Controller>& controller, bool& added);
  // The next-to-last place among the siblings: the parent's last child stays above.
  static void moveToNextToLast(engine::SceneObject& object);
  // The named descendant of `root` (logged when missing).
  static engine::ObjectHandle child(engine::SceneObject& root, const char* name);
  // The first button on the object or below it.
  static engine::ComponentHandle<engine::ui::Button> button(engine::SceneObject* object);
  // Shows or hides the object; an empty handle is skipped.
  static void show(const engine::ObjectHandle& object, bool visible);
  static void setInteractable(const engine::ComponentHandle<engine::ui::Button>& button, bool interactable);
  // The panel's controller is loaded (opened and not yet closed).
  static bool isLoaded(const engine::ComponentHandle<UI_Panel_Animations_Controller>& controller);
};
