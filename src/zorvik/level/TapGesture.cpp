/*
 * Collects button edges in latch and consumes them in takeLaunch, with _pending as the buffer
 * between them. The interface test is made when the edge is seen, not when it is taken.
 */
#include "zorvik/level/TapGesture.h"

#include "engine/input/Input.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/Level_Controller.h"

bool TapGesture::overUi(Game_Manager& manager) const {
  return _uiTest == UiTest::AnyPointer ? manager.UI_Object_Detection() : manager.IsPointerOverUIObject();
}

// Edges accumulate until taken. Without a manager an edge counts as not over the interface.
void TapGesture::latch(const engine::Input* input, Game_Manager* manager) {
  if (!input) return;
  if (input->getMouseButtonDown(0)) {
    _pending.down = true;
    _pending.downOverUi = manager && overUi(*manager);
  }
  if (input->getMouseButtonUp(0)) {
    _pending.up = true;
    _pending.upOverUi = manager && overUi(*manager);
  }
}

bool TapGesture::takeLaunch(bool& pressOverUi, const Level_Controller* level) {
  // Cleared before the launch is judged, so a refused release is not tried again in the next step.
  const Edges e = _pending;
  _pending = Edges{};
  if (e.down) pressOverUi = e.downOverUi;
  return e.up && !pressOverUi && !e.upOverUi && level && level->The_Egg_Clone &&
         Level_Controller::_The_Egg_Manager.canFire();
}
