/*
 * Turns a distance into a gain from 0 to 1, after forcing the minimum above 0 and the maximum to
 * no less than it.
 */
#include "engine/audio/RolloffMode.h"

#include <algorithm>
#include <cmath>

namespace engine {

float distanceGain(RolloffMode mode, float distance, float minDistance, float maxDistance) {
  const float lo = std::max(minDistance, 0.001f);
  const float hi = std::max(maxDistance, lo);
  if (!(distance > lo)) return 1;  // also NaN
  if (mode == RolloffMode::Logarithmic) return lo / std::min(distance, hi);
  if (hi <= lo || distance >= hi) return 0;
  // From 1 to 5, a distance of 2 gives 1 - 1/4 = 0.75.
  return 1 - (distance - lo) / (hi - lo);
}

}  // namespace engine
