#pragma once
#include "zorvik/data/NullableText.h"

#include <cstdint>

// Results of one level; entry i of the level list always holds level i + 1.
struct LevelClass {
  std::int32_t num = 0;
  NullableText score;
  NullableText stars;
  NullableText matchTime;
  NullableText firstCompletion_dateTime;

  bool operator==(const LevelClass&) const = default;
};
