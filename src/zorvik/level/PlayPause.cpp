/*
 * Answers the pause question from the game manager's timer flag and dialog list, and switches off
 * a follower's camera ride.
 */
#include "zorvik/level/PlayPause.h"

#include "engine/object/SceneObject.h"
#include "zorvik/core/Game_Manager.h"

namespace play_pause {

bool clockStopped(const Game_Manager* manager) {
  return manager && !manager->_Timer_Manager._isMasterTimerEnabled;
}

bool paused(const Game_Manager* manager) {
  return manager && (clockStopped(manager) || !manager->ActiveDialogsList.empty());
}

bool paused() { return paused(Game_Manager::existing()); }

// The component is looked up by its type name, so its class need not be included here. It is
// disabled, not removed.
engine::ComponentHandleBase takeFollowCameraPoint(engine::Component& follower) {
  if (!follower.enabled()) return {};
  engine::Component* ride = follower.object().getComponent("followCameraPoint");
  if (!ride) return {};
  ride->setEnabled(false);
  return ride->handleBase();
}

}  // namespace play_pause
