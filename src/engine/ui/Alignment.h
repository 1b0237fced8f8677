#pragma once
// Where content sits in its rectangle: one of nine places, upper to lower, left to right.
// Texts align their lines with it, layout groups their children.
#include <string>
#include <utility>
#include <vector>

namespace engine::ui {

enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0 left, 1 centre, 2 right.
inline int alignmentColumn(Alignment a) { return static_cast<int>(a) % 3; }
// 0 upper, 1 middle, 2 lower.
inline int alignmentRow(Alignment a) { return static_cast<int>(a) / 3; }

// The names scene files give the alignments ("UpperLeft" … "LowerRight").
const std::vector<std::pair<std::string, Alignment>>& alignmentNames();

}  // namespace engine::ui
