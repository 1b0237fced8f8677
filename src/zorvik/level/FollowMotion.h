#pragma once
// How the per-frame path followers close in on their current point.
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Math.h"

namespace engine {
class Transform;
}
class PathEnumerator;

enum class Follow_Type { MoveTowards = 0, Lerp = 1 };

namespace follow_motion {

// The names scene files give the follow types ("MoveTowards", "Lerp").
const std::vector<std::pair<std::string, Follow_Type>>& typeNames();

// MoveTowards: at most speed × dt along the straight line, stopping on the point; Lerp: the
// fraction clamp(speed × dt, 0, 1) of what remains.
engine::Vec3 step(Follow_Type type, const engine::Vec3& from, const engine::Vec3& to, float speed, float dt);

// One move of a path follower: moves on to the next point when closer than `maxDistance`
// to the current one, then steps towards it. Nothing happens on an empty path.
void followPath(engine::Transform& transform, PathEnumerator& points, Follow_Type type, float speed,
                float maxDistance, float dt);

}  // namespace follow_motion
