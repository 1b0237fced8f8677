#pragma once
#include "zorvik/data/NullableText.h"
#include "zorvik/data/RecordField.h"

// One change of the player's name.
struct LogFile_PlayerNameChanges_DetailsClass {
  NullableText previousName;
  NullableText newName;
  NullableText changeDateTime;

  bool operator==(const LogFile_PlayerNameChanges_DetailsClass&) const = default;

  // The saved fields, in the order they are saved.
  static constexpr auto fields() {
    return std::tuple{recordField("previousName", &LogFile_PlayerNameChanges_DetailsClass::previousName),
                      recordField("newName", &LogFile_PlayerNameChanges_DetailsClass::newName),
                      recordField("changeDateTime", &LogFile_PlayerNameChanges_DetailsClass::changeDateTime)};
  }
};
