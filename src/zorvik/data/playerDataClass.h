#pragma once
#include "zorvik/data/ExtrasClass.h"
#include "zorvik/data/FileLogClass.h"
#include "zorvik/data/LevelClass.h"
#include "zorvik/data/NullableText.h"

#include <vector>

// The saved player record. Numbers, flags and date-times are kept as text, exactly as
// they are saved; every use parses afresh. Field order is the order of the save file
// and of the JSON text form.
struct playerDataClass {
  NullableText creationDateTime;
  NullableText latestUnlockedLevel;
  NullableText latestUnlockedChapter;
  NullableText overallScore;
  NullableText overallStars;
  NullableText playerName;
  NullableText remainingLives;
  NullableText latestLostLifeDateTime;
  NullableText livesRecoveryStartDateTime;
  NullableText livesRecoverySwitch;
  NullableText diamonds;
  ExtrasClass extras;
  NullableText chapterLockingEnabled;
  std::vector<LevelClass> levelDetails;
  FileLogClass fileLog;

  bool operator==(const playerDataClass&) const = default;
};
