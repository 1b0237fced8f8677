#pragma once
// What the event system tells widgets about a pointer (the mouse or one finger).
#include "engine/object/Handle.h"
#include "engine/object/Math.h"

namespace engine::ui {

class EventSystem;

enum class PointerEventType {
  Enter,
  Exit,
  Down,
  Up,
  Click,
  InitializeDrag,  // to the drag receiver when a press starts (stops scroll inertia)
  BeginDrag,
  Drag,
  EndDrag,
  Scroll,
};

// Pointer ids: the mouse is kMousePointer, fingers use their finger ids (0, 1, ...).
inline constexpr int kMousePointer = -1;

struct PointerEventData {
  int pointerId = kMousePointer;
  Vec2 position{0, 0};       // window pixels, origin top-left
  Vec2 delta{0, 0};          // movement since the previous frame
  Vec2 pressPosition{0, 0};  // where the press started
  Vec2 scrollDelta{0, 0};    // wheel steps; y > 0 is away from the user
  ObjectHandle hitObject;    // the top-most widget under the pointer
  bool dragging = false;
  EventSystem* events = nullptr;
};

}  // namespace engine::ui
