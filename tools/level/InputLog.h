#pragma once
// The recorded input of a won level: the taps by frame and the frame in which the egg
// reached the end, and the seed of the level's random draws it was played with. Stored next
// to the level as "<level>.solution.json".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zorvik/level/LevelRandom.h"
#include "zorvik/level/LevelSession.h"

struct InputLog {
  std::string level;
  std::vector<LevelTap> taps;
  int wonAtFrame = 0;
  std::uint32_t seed = LevelRandom::kDefaultSeed;  // also for logs written before seeds were

  static std::string pathFor(const std::string& levelFile);
  bool write(const std::string& path) const;
  // nullopt (with `error` set) when the file is missing or malformed.
  static std::optional<InputLog> read(const std::string& path, std::string& error);
};
