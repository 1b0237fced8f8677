/*
 * Hands each frame's duration to the shared path follower, and skips the frame without a path or
 * during a pause.
 */
#include "zorvik/level/FollowPath_V2.h"

#include "engine/time/Time.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"
#include "zorvik/level/PlayPause.h"

void FollowPath_V2::describe(engine::ComponentTypeBuilder<FollowPath_V2>& type) {
  describePathFollower(type);
}

void FollowPath_V2::update() {
  if (pathMissing() || play_pause::paused()) return;
  follow(static_cast<float>(time().deltaTime()));
}
