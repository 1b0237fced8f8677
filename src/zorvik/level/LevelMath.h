#pragma once
// Small motion formulas shared by the paths, launchers and camera followers.
#include <algorithm>
#include <cmath>

#include "engine/object/Math.h"

namespace level_math {

// Normalised linear blend of two rotations along the shorter way; t is not clamped.
inline engine::Quat nlerp(const engine::Quat& a, const engine::Quat& b, float t) {
  const engine::Quat target = glm::dot(a, b) < 0 ? -b : b;
  engine::Quat q = a * (1 - t) + target * t;
  const float len = glm::length(q);
  return len > 1e-12f ? q / len : b;
}

inline engine::Quat slerp(const engine::Quat& a, const engine::Quat& b, float t) {
  return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Moves from `current` towards `target` by at most `maxStep`, stopping on the target.
inline engine::Vec3 moveTowards(const engine::Vec3& current, const engine::Vec3& target, float maxStep) {
  const engine::Vec3 d = target - current;
  const float dist = glm::length(d);
  if (dist <= maxStep || dist < 1e-12f) return target;
  return current + d / dist * maxStep;
}

inline float smoothstep(float h) { return h * h * (3 - 2 * h); }
inline float smootherstep(float h) { return h * h * h * (h * (h * 6 - 15) + 10); }

// Elapsed over a duration; a duration of zero (or less) is already over, never NaN.
inline float progress(double elapsed, double duration) {
  if (!(duration > 0)) return 1.0f;
  return static_cast<float>(elapsed / duration);
}

}  // namespace level_math
