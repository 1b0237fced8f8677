/*
 * Supplies the path handling that concrete followers build on: start() takes an enumerator from
 * the path and places the object, and follow() passes it to the shared motion code.
 */
#include "zorvik/level/PathPointFollower.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "zorvik/level/Circling_Path_Definition.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"

template <class Def>
void PathPointFollower<Def>::start() {
  if (!Path) return;
  // The enumerator is this follower's own, so its place on the path is its own too.
  _currentPoint = Path->Get_Path_Enumerator();
  if (engine::SceneObject* first = _currentPoint.current())
    transform().setPosition(first->transform().position());
}

template <class Def>
bool PathPointFollower<Def>::pathMissing() {
  if (Path) return false;
  if (!_warned) engine::log::error("{} : \nPath cannot be null ({})", typeName(), object().name());
  _warned = true;
  return true;
}

template <class Def>
void PathPointFollower<Def>::follow(float dt) {
  follow_motion::followPath(transform(), _currentPoint, Motion_Type, Speed, Max_Distance_To_Goal, dt);
}

// The member bodies live here, so a new path type needs its own line here.
template class PathPointFollower<Ping_Bong_Path_Definition>;
template class PathPointFollower<Circling_Path_Definition>;
