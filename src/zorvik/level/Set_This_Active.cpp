/*
 * Hands the opening bowl and its camera point to the level controller once, at start. A missing
 * camera point or controller is logged and leaves the level untouched.
 */
#include "zorvik/level/Set_This_Active.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "zorvik/level/Level_Controller.h"

void Set_This_Active::describe(engine::ComponentTypeBuilder<Set_This_Active>& type) {
  type.field("_CameraPoint", &Set_This_Active::_CameraPoint)
      .field("_CameraLerpTime", &Set_This_Active::_CameraLerpTime);
}

void Set_This_Active::start() {
  if (!_CameraPoint) {
    // The level cannot open without a view of its first bowl; it stays as it is.
    engine::log::error("Set_This_Active: _CameraPoint is null");
    return;
  }
  Level_Controller* level = Level_Controller::Instance();
  if (!level) {
    engine::log::error("Set_This_Active : \nno Level_Controller in the scene");
    return;
  }
  // The component must sit directly under its bowl, since the parent is passed as the bowl. Bowl,
  // point and lerp time are all in place before the camera is told to move.
  level->Update_Active_Bowl_And_CameraPoint(object().parent(), _CameraPoint.get());
  level->PlayCamera_LerpTime = _CameraLerpTime;
  level->Update_Camera_Location();
}
