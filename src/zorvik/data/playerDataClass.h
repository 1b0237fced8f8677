#pragma once
#include "zorvik/data/ExtrasClass.h"
#include "zorvik/data/FileLogClass.h"
#include "zorvik/data/LevelClass.h"
#include "zorvik/data/NullableText.h"
#include "zorvik/data/RecordField.h"

#include <vector>

// The saved player record. Numbers, flags and date-times are kept as text, exactly as
// they are saved; every use parses afresh. `fields()` gives the names and the order of
// the save file and of the JSON text form.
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

  // The saved fields, in the order they are saved.
  static constexpr auto fields() {
    return std::tuple{recordField("creationDateTime", &playerDataClass::creationDateTime),
                      recordField("latestUnlockedLevel", &playerDataClass::latestUnlockedLevel),
                      recordField("latestUnlockedChapter", &playerDataClass::latestUnlockedChapter),
                      recordField("overallScore", &playerDataClass::overallScore),
                      recordField("overallStars", &playerDataClass::overallStars),
                      recordField("playerName", &playerDataClass::playerName),
                      recordField("remainingLives", &playerDataClass::remainingLives),
                      recordField("latestLostLifeDateTime", &playerDataClass::latestLostLifeDateTime),
                      recordField("livesRecoveryStartDateTime", &playerDataClass::livesRecoveryStartDateTime),
                      recordField("livesRecoverySwitch", &playerDataClass::livesRecoverySwitch),
                      recordField("diamonds", &playerDataClass::diamonds),
                      recordField("extras", &playerDataClass::extras),
                      recordField("chapterLockingEnabled", &playerDataClass::chapterLockingEnabled),
                      recordField("levelDetails", &playerDataClass::levelDetails),
                      recordField("fileLog", &playerDataClass::fileLog)};
  }
};
