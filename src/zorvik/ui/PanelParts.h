#pragma once
#include "engine/object/Handle.h"

namespace engine {
class SceneObject;
}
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
  // The panel's controller is loaded (opened and not yet closed).
  static bool isLoaded(const engine::ComponentHandle<UI_Panel_Animations_Controller>& controller);
};
