/*
 * Stores keys in time order and samples between them; addKey() refuses a key that would break the
 * order, because the binary search in sample() depends on it.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool AnimationCurve::addKey(const Key& key, std::string& error) {
  if (!std::isfinite(key.time) || key.time < 0) {
    error = "key time must be a number of seconds, 0 or more";
    return false;
  }
  // Equal times are accepted and make the value jump at that moment.
  if (!keys_.empty() && key.time < keys_.back().time) {
    error = "key times must not decrease (" + std::to_string(key.time) + " after " +
            std::to_string(keys_.back().time) + ")";
    return false;
  }
  keys_.push_back(key);
  return true;
}

std::array<float, 4> AnimationCurve::sample(float time) const {
  if (keys_.empty()) return {};
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key later than `time`; the one before it is at or before `time`.
  const auto next =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  // For a finite time the early returns leave only times strictly between the end keys, so `next`
  // always has a key before it.
  const auto prev = next - 1;
  if (stepped_) return prev->value;
  const float span = next->time - prev->time;
  // Keys at 1 s and 3 s sampled at 1.5 s give f = 0.25.
  const float f = span > 0 ? (time - prev->time) / span : 1.0f;
  std::array<float, 4> out{};
  for (int i = 0; i < width_; ++i) out[i] = prev->value[i] + (next->value[i] - prev->value[i]) * f;
  return out;
}

}  // namespace engine
