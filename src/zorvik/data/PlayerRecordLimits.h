#pragma once
#include "zorvik/data/playerDataClass.h"

#include <string_view>

// The ranges of record values that the game computes with. A record read from a file or
// the cloud may hold values outside them (written by hand, by another program or by an
// old bug); those are brought into range when the record loads, each one logged, so the
// rest of the game never meets them. The record itself still loads.
class PlayerRecordLimits {
 public:
  static constexpr int kMaxStars = 3;

  // Clamps a level's stars to 0..3 and its score to 0 or more; a value that is not a
  // whole number becomes "0". `source` names where the record came from, for the log.
  // Returns how many values were changed.
  static int clampToLimits(playerDataClass& record, std::string_view source);
};
