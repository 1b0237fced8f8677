/*
 * Computes a follower's next position and decides when it changes to the next path point.
 */
#include "zorvik/level/FollowMotion.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "zorvik/level/LevelMath.h"
#include "zorvik/level/PathEnumerator.h"

namespace follow_motion {

const std::vector<std::pair<std::string, Follow_Type>>& typeNames() {
  static const std::vector<std::pair<std::string, Follow_Type>> names{
      {"MoveTowards", Follow_Type::MoveTowards}, {"Lerp", Follow_Type::Lerp}};
  return names;
}

engine::Vec3 step(Follow_Type type, const engine::Vec3& from, const engine::Vec3& to, float speed, float dt) {
  // Speed 5 with dt 0.02 covers a tenth of the gap. The clamp turns a product of 2 into 1, so a
  // long frame lands on the point and does not overshoot.
  if (type == Follow_Type::Lerp) return from + (to - from) * std::clamp(speed * dt, 0.0f, 1.0f);
  // The lower limit of 0 keeps a negative speed from moving the object away.
  return level_math::moveTowards(from, to, std::max(speed * dt, 0.0f));
}

void followPath(engine::Transform& transform, PathEnumerator& points, Follow_Type type, float speed,
                float maxDistance, float dt) {
  engine::SceneObject* goal = points.current();
  if (!goal) return;
  // At most one point is passed per call, and the step then already heads for the new one.
  if (glm::length(goal->transform().position() - transform.position()) < maxDistance) {
    points.advance();
    goal = points.current();
    if (!goal) return;
  }
  transform.setPosition(step(type, transform.position(), goal->transform().position(), speed, dt));
}

}  // namespace follow_motion
