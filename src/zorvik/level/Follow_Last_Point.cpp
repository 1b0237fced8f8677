#include "zorvik/level/Follow_Last_Point.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"
#include "zorvik/level/PlayPause.h"

void Follow_Last_Point::describe(engine::ComponentTypeBuilder<Follow_Last_Point>& type) {
  type.enumField("Motion_Type", &Follow_Last_Point::Motion_Type, follow_motion::typeNames())
      .field("Path", &Follow_Last_Point::Path)
      .field("Speed", &Follow_Last_Point::Speed);
}

void Follow_Last_Point::awake() { _followCameraPoint = play_pause::takeFollowCameraPoint(*this); }

void Follow_Last_Point::start() {
  if (!Path || Path->Points.empty()) return;
  First_Point_Transform = Path->Points.front();
  Last_Point_Transform = Path->Points.back();
  if (First_Point_Transform) transform().setPosition(First_Point_Transform->transform().position());
}

void Follow_Last_Point::update() {
  if (!Path || Path->Points.size() < 2) {
    // Said once: the path is content and will not fix itself while the level runs.
    if (!_warned)
      engine::log::warn("Follow_Last_Point : \nPath should have more than one point, please check !");
    _warned = true;
    return;
  }
  if (!Last_Point_Transform) return;
  transform().setPosition(follow_motion::step(Motion_Type, transform().position(),
                                              Last_Point_Transform->transform().position(), Speed,
                                              static_cast<float>(time().deltaTime())));
}
