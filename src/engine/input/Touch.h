#pragma once
// One finger on the screen as the game sees it during a frame.
#include "engine/object/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  // Small and stable while the finger is down: the lowest number not in use when it
  // touched. The mouse's left button is touch 0 while it is held.
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0, 0};       // window pixels, origin top left
  Vec2 deltaPosition{0, 0};  // movement since the previous frame
};

}  // namespace engine
