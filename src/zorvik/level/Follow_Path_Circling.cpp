#include "zorvik/level/Follow_Path_Circling.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "zorvik/level/Circling_Path_Definition.h"
#include "zorvik/level/PlayPause.h"

void Follow_Path_Circling::describe(engine::ComponentTypeBuilder<Follow_Path_Circling>& type) {
  type.enumField("Motion_Type", &Follow_Path_Circling::Motion_Type, follow_motion::typeNames())
      .field("Path", &Follow_Path_Circling::Path)
      .field("Speed", &Follow_Path_Circling::Speed)
      .field("Max_Distance_To_Goal", &Follow_Path_Circling::Max_Distance_To_Goal);
}

void Follow_Path_Circling::awake() { _followCameraPoint = play_pause::takeFollowCameraPoint(*this); }

void Follow_Path_Circling::start() {
  if (!Path) return;
  _currentPoint = Path->Get_Path_Enumerator();
  if (engine::SceneObject* first = _currentPoint.current())
    transform().setPosition(first->transform().position());
}

void Follow_Path_Circling::fixedUpdate() {
  if (!Path) {
    if (!_warned) engine::log::error("Follow_Path_Circling : \nPath cannot be null ({})", object().name());
    _warned = true;
    return;
  }
  follow_motion::followPath(transform(), _currentPoint, Motion_Type, Speed, Max_Distance_To_Goal,
                            static_cast<float>(time().deltaTime()));
}
