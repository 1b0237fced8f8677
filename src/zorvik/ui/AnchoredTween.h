#pragma once
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class RectTransform;
}

// Slides widgets together, linearly and once per frame, from their anchored positions now
// to the given ones over `seconds` of real or game time, then sets the targets exactly.
// A widget that goes meanwhile is skipped.
class AnchoredTween {
 public:
  struct Move {
    engine::ComponentHandle<engine::ui::RectTransform> rect;
    engine::Vec2 to{0, 0};
  };
  static engine::Routine slide(std::vector<Move> moves, double seconds, bool realTime);
};
