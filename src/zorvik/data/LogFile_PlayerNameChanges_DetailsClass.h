#pragma once
#include "zorvik/data/NullableText.h"

// One change of the player's name.
struct LogFile_PlayerNameChanges_DetailsClass {
  NullableText previousName;
  NullableText newName;
  NullableText changeDateTime;

  bool operator==(const LogFile_PlayerNameChanges_DetailsClass&) const = default;
};
