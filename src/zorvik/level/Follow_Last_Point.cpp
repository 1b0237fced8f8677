/*
 * Places an object on the first point of a path and moves it towards the last, ignoring the points
 * between. start() looks up both ends once, and update() uses the stored last point with the
 * shared step function.
 */
#include "zorvik/level/Follow_Last_Point.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"

void Follow_Last_Point::describe(engine::ComponentTypeBuilder<Follow_Last_Point>& type) {
  describeFollower(type);
  type.field("Path", &Follow_Last_Point::Path);
}

void Follow_Last_Point::start() {
  // front() and back() need a path with points; otherwise both handles stay empty.
  if (!Path || Path->Points.empty()) return;
  First_Point_Transform = Path->Points.front();
  Last_Point_Transform = Path->Points.back();
  if (First_Point_Transform) transform().setPosition(First_Point_Transform->transform().position());
}

void Follow_Last_Point::update() {
  // A path with a single point still places the object in start(), but gives no movement.
  if (!Path || Path->Points.size() < 2) {
    // Said once: the path is content and will not fix itself while the level runs.
    if (!_warned)
      engine::log::warn("Follow_Last_Point : \nPath should have more than one point, please check !");
    _warned = true;
    return;
  }
  if (!Last_Point_Transform) return;
  // The last point's position is read each frame, so the object also follows a point that moves.
  transform().setPosition(follow_motion::step(Motion_Type, transform().position(),
                                              Last_Point_Transform->transform().position(), Speed,
                                              static_cast<float>(time().deltaTime())));
}
