/*
 * Holds the one table that ties the nine alignment values to their text names, built on the first
 * call and handed by reference to every caller.
 */
#include "engine/ui/Alignment.h"

namespace engine::ui {

const std::vector<std::pair<std::string, Alignment>>& alignmentNames() {
  using A = Alignment;
  static const std::vector<std::pair<std::string, Alignment>> names{
      {"UpperLeft", A::UpperLeft},   {"UpperCenter", A::UpperCenter},   {"UpperRight", A::UpperRight},
      {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
      {"LowerLeft", A::LowerLeft},   {"LowerCenter", A::LowerCenter},   {"LowerRight", A::LowerRight}};
  return names;
}

}  // namespace engine::ui
