#include "zorvik/level/Level_Completed.h"

#include "engine/physics/Collider.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/PendingControllers.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/Level_Controller.h"

void Level_Completed::start() {
  Current_Level_Number = level_names::levelNumberOf(level_names::activeSceneName(world())).value_or(0);
}

void Level_Completed::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !level_names::isEgg(other)) return;
  Level_Controller* level = Level_Controller::Instance();
  Game_Manager* gm = Game_Manager::existing();
  if (!level || !gm || level->ActiveLevelNumber != kFinalLevel) return;
  gm->_Timer_Manager.Pause_PlayTimer();
  pending::CalculateScore(gm->Controllers._Winning_Panel_Controller);
}
