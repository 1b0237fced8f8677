#pragma once
#include "zorvik/data/playerDataClass.h"

#include <optional>
#include <string>
#include <string_view>

// Reads a save file back into a player record. The reader is a bounded decoder for this
// one graph: it knows the nine classes of the record and nothing else, never resolves a
// type by name, never recurses beyond the fixed depth of the record, allocates only for
// what the input actually holds, and refuses anything else with the reason and the byte
// offset. Files written by other writers of the format (any library name, list capacity
// above the size, runs of nulls) are accepted.
class PlayerFileReader {
 public:
  // Larger inputs are refused outright; a real record is a few kilobytes.
  static constexpr size_t kMaxFileBytes = 4u << 20;
  // Texts may be referred to many times; their decoded total is capped as well.
  static constexpr size_t kMaxDecodedTextBytes = 16u << 20;

  struct Result {
    std::optional<playerDataClass> record;
    std::string reason;  // why the input was refused, when record is empty
  };
  static Result decode(std::string_view bytes);
};
