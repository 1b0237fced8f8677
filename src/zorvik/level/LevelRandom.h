#pragma once
// Random draws of level play (each egg's rotation, a sliding bowl's first direction). Every
// level load starts a generator of its own from the same seed, so with the same seed a
// level plays the same on every load and a recorded input log replays it bit for bit.
#include <cstdint>
#include <random>

#include "engine/object/Math.h"

class LevelRandom {
 public:
  static constexpr std::uint32_t kDefaultSeed = 1;

  explicit LevelRandom(std::uint32_t seed = kDefaultSeed) : _engine(seed) {}

  // The seed the levels loaded from now on start from (tools, bots and tests set it).
  static void setSeed(std::uint32_t seed);
  static std::uint32_t seed();

  // A rotation drawn uniformly over all orientations.
  engine::Quat rotation();
  // A whole number from lo to hi, both included.
  int range(int lo, int hi);

 private:
  std::mt19937 _engine;
};
