#pragma once
#include "zorvik/data/LogFile_PlayerNameChangesClass.h"
#include "zorvik/data/NullableText.h"
#include "zorvik/data/RateGameClass.h"

// Bookkeeping about the record.
struct FileLogClass {
  RateGameClass rateGame;
  NullableText lastLoginDateTime;
  NullableText fileStatus;
  LogFile_PlayerNameChangesClass playerNameChanges;

  bool operator==(const FileLogClass&) const = default;
};
