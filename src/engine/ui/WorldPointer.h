#pragma once
// Where presses go that hit no widget: the 3D scene. The event system calls pointerDown
// when a press lands on no widget, and pointerUp (or cancel) when that press ends.
#include "engine/object/Math.h"

namespace engine::ui {

class WorldPointer {
 public:
  virtual ~WorldPointer() = default;
  virtual void pointerDown(int pointerId, Vec2 screen) = 0;
  // `overUi`: the pointer came up over a widget.
  virtual void pointerUp(int pointerId, Vec2 screen, bool overUi) = 0;
  // Whether a press at this point would land on a 3D object that takes presses.
  virtual bool overTarget(Vec2 /*screen*/) { return false; }
};

}  // namespace engine::ui
