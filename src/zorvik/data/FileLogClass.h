/*
 * Groups login time, file status, rating state and name-change history into one nested part of the
 * record. fields() pairs each saved name with its member, so the JSON writer and reader can walk
 * the struct, nested parts included, without code of their own for it.
 */
#pragma once
#include "zorvik/data/LogFile_PlayerNameChangesClass.h"
#include "zorvik/data/NullableText.h"
#include "zorvik/data/RateGameClass.h"
#include "zorvik/data/RecordField.h"

// Bookkeeping about the record.
struct FileLogClass {
  RateGameClass rateGame;
  NullableText lastLoginDateTime;
  NullableText fileStatus;
  LogFile_PlayerNameChangesClass playerNameChanges;

  bool operator==(const FileLogClass&) const = default;

  // The saved fields, in the order they are saved.
  static constexpr auto fields() {
    return std::tuple{recordField("rateGame", &FileLogClass::rateGame),
                      recordField("lastLoginDateTime", &FileLogClass::lastLoginDateTime),
                      recordField("fileStatus", &FileLogClass::fileStatus),
                      recordField("playerNameChanges", &FileLogClass::playerNameChanges)};
  }
};
