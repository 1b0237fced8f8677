#include "zorvik/level/FollowMotion.h"

#include <algorithm>

#include "zorvik/level/LevelMath.h"

namespace follow_motion {

engine::Vec3 step(Follow_Type type, const engine::Vec3& from, const engine::Vec3& to, float speed, float dt) {
  if (type == Follow_Type::Lerp) return from + (to - from) * std::clamp(speed * dt, 0.0f, 1.0f);
  return level_math::moveTowards(from, to, std::max(speed * dt, 0.0f));
}

}  // namespace follow_motion
