#pragma once
// A rectangle in a widget's own space: (x, y) is the lower-left corner and y grows upwards,
// the way anchors and pivots are written. Screen pixels (y down) appear only at drawing.
#include "engine/object/Math.h"

namespace engine::ui {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui
