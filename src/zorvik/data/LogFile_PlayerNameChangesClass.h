#pragma once
#include "zorvik/data/LogFile_PlayerNameChanges_DetailsClass.h"
#include "zorvik/data/NullableText.h"
#include "zorvik/data/RecordField.h"

#include <vector>

// History of the player's name changes, oldest first.
struct LogFile_PlayerNameChangesClass {
  NullableText changedBefore = std::string("false");
  std::vector<LogFile_PlayerNameChanges_DetailsClass> details;

  bool operator==(const LogFile_PlayerNameChangesClass&) const = default;

  // The saved fields, in the order they are saved.
  static constexpr auto fields() {
    return std::tuple{recordField("changedBefore", &LogFile_PlayerNameChangesClass::changedBefore),
                      recordField("details", &LogFile_PlayerNameChangesClass::details)};
  }
};
