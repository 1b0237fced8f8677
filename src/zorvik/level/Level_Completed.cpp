/*
 * Scores a level by the share of its match time still left and writes the result into the player
 * record. The trigger path and the scoring path are separate: the trigger stops the play timer and
 * hands over to the winning panel, while UpdateScore does its own sums through bandFor.
 * UpdateScore raises stars, score and the latest unlocked level but never lowers them, then saves
 * and refreshes the score panel.
 */
#include "zorvik/level/Level_Completed.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/economy/LivesArithmetic.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/level/ScorePanel_Controller.h"
#include "zorvik/level/Winning_Panel_Controller.h"

void Level_Completed::describe(engine::ComponentTypeBuilder<Level_Completed>& type) {
  type.method("UpdateScore", &Level_Completed::UpdateScore);
}

// Stays 0 in a scene whose name holds no level number; UpdateScore then treats the level as not
// the final one.
void Level_Completed::start() {
  Current_Level_Number = level_names::levelNumberOf(level_names::activeSceneName(world())).value_or(0);
}

void Level_Completed::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !level_names::isEgg(other)) return;
  Level_Controller* level = Level_Controller::Instance();
  Game_Manager* gm = Game_Manager::existing();
  if (!level || !gm || level->ActiveLevelNumber != kFinalLevel) return;
  // Level_Controller's clock waits while the play timer is off, so no further seconds are lost
  // during scoring.
  gm->_Timer_Manager.Pause_PlayTimer();
  if (Winning_Panel_Controller* panel = gm->Controllers._Winning_Panel_Controller.get())
    panel->CalculateScore();
  else
    engine::log::warn("Level_Completed : \nthe winning panel is not registered; the level is not scored");
}

// The score is ten times the percentage, snapped up to the band's top near its end: 37.5 gives 2
// stars and 375, while 48 gives r = 480 and so 500.
Level_Completed::Band Level_Completed::bandFor(float p) {
  // Tenths of a percent, rounded half to even.
  const int r = static_cast<int>(std::nearbyint(p * 10.0f));
  // The lowest band has a floor of 30, so even no time left earns one star: p = 0 gives {1, 30}, p
  // = 22 gives {1, 250}.
  if (p < 25) return {1, r < 30 ? 30 : r >= 211 ? 250 : r};
  if (p < 50) return {2, r >= 471 ? 500 : r};
  // This also caps the score at 1000 when p exceeds 100.
  return {3, r >= 971 ? 1000 : r};
}

void Level_Completed::UpdateScore() {
  Level_Controller* level = Level_Controller::Instance();
  Game_Manager* gm = Game_Manager::existing();
  playerDataClass& record = Data_Vault::playerData;
  // A missing controller becomes level 0, so the range check below also guards every later use of
  // level.
  const int n = level ? level->ActiveLevelNumber : 0;
  if (n < 1 || n > static_cast<int>(record.levelDetails.size())) {
    engine::log::error("Level_Completed : \nno level of the record is running; nothing is scored");
    return;
  }
  // Never lowers the latest unlocked level: a replay of an early level would lock the rest.
  const int latest = static_cast<int>(LivesArithmetic::parseWhole(record.latestUnlockedLevel).value_or(1));
  // The final level has no successor to unlock. Finishing level 3 gives 4, which is stored only if
  // the record is still below 4.
  const int reached = Current_Level_Number < kFinalLevel ? n + 1 : n;
  if (reached > latest) record.latestUnlockedLevel = std::to_string(reached);

  LevelClass& entry = record.levelDetails[static_cast<std::size_t>(n - 1)];
  const auto minutes = LivesArithmetic::parseWhole(entry.matchTime).value_or(0);
  const std::int64_t left = std::max<std::int64_t>(level->RemainingMatchTime, 0);
  // With a matchTime of 2 minutes and 45 seconds left this is 45 / 120 * 100 = 37.5. A missing or
  // zero matchTime counts as 0 percent instead of dividing by zero.
  const float p =
      minutes > 0 ? static_cast<float>(left / 60 * 60 + left % 60) / static_cast<float>(minutes * 60) * 100.0f
                  : 0.0f;
  const Band band = bandFor(p);
  // Stars and score are compared separately, so each keeps its own best across replays.
  if (LivesArithmetic::parseWhole(entry.stars).value_or(0) < band.stars)
    entry.stars = std::to_string(band.stars);
  if (LivesArithmetic::parseWhole(entry.score).value_or(0) < band.score)
    entry.score = std::to_string(band.score);
  engine::log::info("Star Count = {}", band.stars);
  // Never completed: "0" in new records, or the smallest date in records of older writers.
  const std::string first = entry.firstCompletion_dateTime.value_or("0");
  const auto firstAt = DateTimeText::parse(first);
  const bool unset = first == "0" || (firstAt && firstAt->time_since_epoch().count() < 0);
  // Written once: a later completion finds a real date and leaves it alone.
  if (unset && gm) entry.firstCompletion_dateTime = DateTimeText::format(gm->CommonMethods.LiveDateTime());
  if (gm && gm->StorageManager)
    gm->StorageManager->SaveData(StorageManagerClass::dataSavedNotification::Hide);
  if (ScorePanel_Controller* score = gm ? gm->Controllers.ScorePanel.get() : nullptr)
    score->Update_Overall_Score();
}
