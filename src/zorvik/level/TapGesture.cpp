#include "zorvik/level/TapGesture.h"

#include "engine/input/Input.h"
#include "zorvik/core/Game_Manager.h"

void TapGesture::latch(const engine::Input* input, Game_Manager* manager) {
  if (!input) return;
  if (input->getMouseButtonDown(0)) {
    _pending.down = true;
    _pending.downOverUi = manager && manager->IsPointerOverUIObject();
  }
  if (input->getMouseButtonUp(0)) {
    _pending.up = true;
    _pending.upOverUi = manager && manager->IsPointerOverUIObject();
  }
}

TapGesture::Step TapGesture::consume() {
  Step s = _pending;
  _pending = Step{};
  return s;
}
