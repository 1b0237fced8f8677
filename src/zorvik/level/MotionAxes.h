#pragma once
// The axis choices of the motion components, and the unit vector of each. Scene files
// write them by name ("yPositive") or number.
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Math.h"

enum class Values {
  xPositive = 0,
  yPositive = 1,
  zPositive = 2,
  xNegative = 3,
  yNegative = 4,
  zNegative = 5
};

namespace motion_axes {

inline engine::Vec3 unitVector(Values v) {
  switch (v) {
    case Values::xPositive:
      return {1, 0, 0};
    case Values::yPositive:
      return {0, 1, 0};
    case Values::zPositive:
      return {0, 0, 1};
    case Values::xNegative:
      return {-1, 0, 0};
    case Values::yNegative:
      return {0, -1, 0};
    case Values::zNegative:
      return {0, 0, -1};
  }
  return {0, 0, 0};
}

// 0 for x, 1 for y, 2 for z, whatever the sign.
inline int component(Values v) { return static_cast<int>(v) % 3; }
inline bool negative(Values v) { return static_cast<int>(v) >= 3; }

inline std::vector<std::pair<std::string, Values>> valueNames() {
  return {{"xPositive", Values::xPositive}, {"yPositive", Values::yPositive},
          {"zPositive", Values::zPositive}, {"xNegative", Values::xNegative},
          {"yNegative", Values::yNegative}, {"zNegative", Values::zNegative}};
}

}  // namespace motion_axes
