#pragma once
// Random draws of level play. Seeded the same way for every run of a level, so a recorded
// input log replays the same level bit for bit.
#include <cstdint>
#include <random>

#include "engine/object/Math.h"

class LevelRandom {
 public:
  explicit LevelRandom(std::uint32_t seed = 1) : _engine(seed) {}
  // A rotation drawn uniformly over all orientations.
  engine::Quat rotation();
  // A whole number from lo to hi, both included.
  int range(int lo, int hi);

 private:
  std::mt19937 _engine;
};
