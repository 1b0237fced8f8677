/*
 * Gives up the camera ride at wake-up, keeping its handle.
 */
#include "zorvik/level/PointFollower.h"

#include "zorvik/level/PlayPause.h"

void PointFollower::awake() { _followCameraPoint = play_pause::takeFollowCameraPoint(*this); }
