#include "zorvik/level/PlayPause.h"

#include "engine/object/SceneObject.h"
#include "zorvik/core/Game_Manager.h"

namespace play_pause {

bool paused() {
  Game_Manager* gm = Game_Manager::existing();
  return gm && (!gm->_Timer_Manager._isMasterTimerEnabled || !gm->ActiveDialogsList.empty());
}

engine::ComponentHandleBase takeFollowCameraPoint(engine::Component& follower) {
  if (!follower.enabled()) return {};
  engine::Component* ride = follower.object().getComponent("followCameraPoint");
  if (!ride) return {};
  ride->setEnabled(false);
  return ride->handleBase();
}

}  // namespace play_pause
