/*
 * Joins two global effects, the world's time scale and the play timer, behind one flag. With no
 * live Game_Manager, switching on or off changes nothing, the flag included.
 */
#include "zorvik/level/Time_Slowers_Class.h"

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "zorvik/core/Game_Manager.h"

void Time_Slowers_Class::Activate() {
  Game_Manager* gm = Game_Manager::existing();
  if (!gm) return;
  gm->world().time().setTimeScale(kTimeScale);
  gm->_Timer_Manager.Pause_PlayTimer();
  _isActive = true;
  engine::log::info("Time Slower Activated !");
}

void Time_Slowers_Class::De_Activate() {
  Game_Manager* gm = Game_Manager::existing();
  if (!gm) return;
  gm->world().time().setTimeScale(1);
  gm->_Timer_Manager.Resume_PlayTimer();
  _isActive = false;
  engine::log::info("Time Slower De-Activated !");
}

void Time_Slowers_Class::Cancel() {
  // An idle slower leaves the time scale alone, so a value set elsewhere survives.
  if (!_isActive) return;
  _isActive = false;
  if (Game_Manager* gm = Game_Manager::existing()) gm->world().time().setTimeScale(1);
}
