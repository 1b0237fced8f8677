#pragma once
#include "zorvik/data/playerDataClass.h"

#include <optional>
#include <string>
#include <string_view>

// The JSON text form of the player record: the cloud copy and every whole-record copy
// inside the game. One object, no white space, keys in field order, "num" a number and
// every other field a string; an unset text is written as "".
class PlayerDataJson {
 public:
  // The longest text the reader accepts; a real record is a few kilobytes.
  static constexpr size_t kMaxTextBytes = 4u << 20;

  static std::string toJson(const playerDataClass& record);

  struct ReadResult {
    std::optional<playerDataClass> record;
    std::string reason;  // why the text was refused, when record is empty
  };
  // Missing keys leave their field as a newly built record has it; unknown keys are
  // ignored; a value of the wrong kind refuses the whole text.
  static ReadResult fromJson(std::string_view text);
};
