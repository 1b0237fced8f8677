#pragma once
#include "zorvik/data/NullableText.h"

// Results of the level just played; never saved.
struct DataVault_TempLevelClass {
  NullableText score;
  NullableText stars;
  NullableText Status;  // "Winning" or "Return" after a win that raised the latest level

  bool operator==(const DataVault_TempLevelClass&) const = default;
};
