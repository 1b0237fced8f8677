#pragma once
// The recorded input of a won level: the taps by frame and the frame in which the egg
// reached the end. Stored next to the level as "<level>.solution.json".
#include <optional>
#include <string>
#include <vector>

#include "zorvik/level/LevelSession.h"

struct InputLog {
  std::string level;
  std::vector<LevelTap> taps;
  int wonAtFrame = 0;

  static std::string pathFor(const std::string& levelFile);
  bool write(const std::string& path) const;
  // nullopt (with `error` set) when the file is missing or malformed.
  static std::optional<InputLog> read(const std::string& path, std::string& error);
};
