#pragma once
#include "zorvik/data/playerDataClass.h"

#include <string>
#include <string_view>

// Writes the player record as the save file's binary object graph (see
// docs/save-format.md): header, library, the root record, then every other object in
// breadth-first order, then the end record. Repeated texts are written once and referred
// to afterwards; lists are written with their capacity equal to their size.
class PlayerFileWriter {
 public:
  static std::string encode(const playerDataClass& record);
  // Same, naming another library; tests use it to check that readers do not depend on it.
  static std::string encode(const playerDataClass& record, std::string_view libraryName);
};
