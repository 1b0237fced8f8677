#pragma once
#include "zorvik/data/NullableText.h"
#include "zorvik/data/RecordField.h"

#include <cstdint>

// Results of one level; entry i of the level list always holds level i + 1.
struct LevelClass {
  std::int32_t num = 0;
  NullableText score;
  NullableText stars;
  NullableText matchTime;
  NullableText firstCompletion_dateTime;

  bool operator==(const LevelClass&) const = default;

  // The saved fields, in the order they are saved.
  static constexpr auto fields() {
    return std::tuple{recordField("num", &LevelClass::num), recordField("score", &LevelClass::score),
                      recordField("stars", &LevelClass::stars),
                      recordField("matchTime", &LevelClass::matchTime),
                      recordField("firstCompletion_dateTime", &LevelClass::firstCompletion_dateTime)};
  }
};
