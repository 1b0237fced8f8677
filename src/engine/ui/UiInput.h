#pragma once
// One frame of input as the interface reads it: each pointer's position and button
// edges, the wheel, typed text and editing keys. Filled from the input system or from
// an injected queue (tests, bots); the event system does not care which.
#include <string>
#include <vector>

#include "engine/object/Math.h"
#include "engine/ui/PointerEvent.h"

namespace engine::ui {

struct PointerInput {
  int id = kMousePointer;
  Vec2 position{0, 0};    // window pixels, origin top-left
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame (both set: a tap within one frame)
  bool isDown = false;    // held at the end of the frame
};

enum class UiKey { Backspace, Delete, Left, Right, Home, End, Enter, SelectAll };

struct UiKeyPress {
  UiKey key = UiKey::Enter;
  bool shift = false;
};

struct UiInputFrame {
  // The mouse is always listed once known; a finger is listed while it touches and in
  // the frame it lifts.
  std::vector<PointerInput> pointers;
  Vec2 scroll{0, 0};  // wheel steps for the mouse pointer; y > 0 away from the user
  std::string text;   // UTF-8 typed this frame (only while text input is on)
  std::vector<UiKeyPress> keys;
};

// Where the interface gets its input from, and where it switches text input (the
// on-screen keyboard) on and off.
class UiInputSource {
 public:
  virtual ~UiInputSource() = default;
  virtual UiInputFrame poll() = 0;
  virtual void setTextInputActive(bool active) = 0;
};

}  // namespace engine::ui
