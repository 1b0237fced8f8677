#include "zorvik/level/FollowPath_V2.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"
#include "zorvik/level/PlayPause.h"

void FollowPath_V2::describe(engine::ComponentTypeBuilder<FollowPath_V2>& type) {
  type.enumField("Motion_Type", &FollowPath_V2::Motion_Type, follow_motion::typeNames())
      .field("Path", &FollowPath_V2::Path)
      .field("Speed", &FollowPath_V2::Speed)
      .field("Max_Distance_To_Goal", &FollowPath_V2::Max_Distance_To_Goal);
}

void FollowPath_V2::awake() { _followCameraPoint = play_pause::takeFollowCameraPoint(*this); }

void FollowPath_V2::start() {
  if (!Path) return;
  _currentPoint = Path->Get_Path_Enumerator();
  if (engine::SceneObject* first = _currentPoint.current())
    transform().setPosition(first->transform().position());
}

void FollowPath_V2::update() {
  if (!Path) {
    if (!_warned) engine::log::error("FollowPath_V2 : \nPath cannot be null ({})", object().name());
    _warned = true;
    return;
  }
  if (play_pause::paused()) return;
  follow_motion::followPath(transform(), _currentPoint, Motion_Type, Speed, Max_Distance_To_Goal,
                            static_cast<float>(time().deltaTime()));
}
