/*
 * Copies the pose of cameraPoint to this object late in the frame, as long as riding allows it.
 * awake resolves the references in a chain, from cameraPoint to its Follow_Cinema_Path to that
 * component's CinemaPath, and logs the first link that is missing. The later handles then stay
 * empty, which riding reads as no ride.
 */
#include "zorvik/camera/followCameraPoint.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "zorvik/level/Catch_And_Flip.h"
#include "zorvik/level/Direct_Path_Definition.h"
#include "zorvik/level/Follow_Cinema_Path.h"
#include "zorvik/level/Level_Controller.h"

void followCameraPoint::describe(engine::ComponentTypeBuilder<followCameraPoint>& type) {
  type.field("Offset", &followCameraPoint::Offset)
      .field("cameraPoint", &followCameraPoint::cameraPoint)
      .field("activatingBowl", &followCameraPoint::activatingBowl);
}

void followCameraPoint::awake() {
  // Done whether or not it is switched on yet: the glide switches it off at its own wake-up,
  // and the lookups must be in place before a trigger first switches it on.
  if (!activatingBowl) {
    engine::log::error("followCameraPoint : \nactivatingBowl is null, please check !");
    return;
  }
  if (!cameraPoint) {
    engine::log::error("followCameraPoint : \ncameraPoint is null, please check !");
    return;
  }
  _followCinemaPath = cameraPoint->getComponent<Follow_Cinema_Path>();
  if (!_followCinemaPath) {
    engine::log::error("followCameraPoint : \n_followCinemaPath is null, please check !");
    return;
  }
  _cinemaPath = _followCinemaPath->CinemaPath;
  // A missing path is logged without returning, since riding turns down the empty handle anyway.
  if (!_cinemaPath) engine::log::error("followCameraPoint : \n_cinemaPath is null, please check !");
  _catchAndFlipComp = object().getComponent<Catch_And_Flip>();
}

bool followCameraPoint::riding() const {
  if (!isActiveAndEnabled() || !cameraPoint || !activatingBowl || !_followCinemaPath || !_cinemaPath)
    return false;
  // It takes two points to make a stretch that can be travelled.
  if (_cinemaPath->Total_Points() < 2) return false;
  Level_Controller* level = Level_Controller::Instance();
  return level && level->Active_Bowl_GameObject == activatingBowl;
}

void followCameraPoint::lateUpdate() {
  if (!riding()) return;
  // Catch_And_Flip is optional: without it the ride starts at once, with it the camera waits for
  // bowlReady. riding already returns true during that wait.
  if (_catchAndFlipComp && !_catchAndFlipComp->bowlReady()) return;
  transform().setPositionAndRotation(cameraPoint->transform().position(),
                                     cameraPoint->transform().rotation());
}
