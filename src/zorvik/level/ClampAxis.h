#pragma once
// The axis a clamp acts on, shared by Clamp_Motion and Clamp_Motion_By_Delimiter.
#include <string>
#include <utility>
#include <vector>

enum class clampAxis { x = 0, y = 1, z = 2 };

inline std::vector<std::pair<std::string, clampAxis>> clampAxisNames() {
  return {{"x", clampAxis::x}, {"y", clampAxis::y}, {"z", clampAxis::z}};
}
