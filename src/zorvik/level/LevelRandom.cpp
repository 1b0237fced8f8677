/*
 * Draws the random values of level play from a generator held by each object, and keeps one
 * process-wide seed for generators yet to be built.
 */
#include "zorvik/level/LevelRandom.h"

#include <cmath>
#include <numbers>

namespace {
// The constructor does not read this; a generator follows it only when built with
// LevelRandom::seed().
std::uint32_t s_seed = LevelRandom::kDefaultSeed;
}  // namespace

void LevelRandom::setSeed(std::uint32_t seed) { s_seed = seed; }

std::uint32_t LevelRandom::seed() { return s_seed; }

engine::Quat LevelRandom::rotation() {
  // Shoemake's method: three uniform numbers give a uniform unit quaternion.
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // The order of draws is part of a replay: adding, dropping or swapping one changes every later
  // value from the same seed.
  const float u1 = unit(_engine), u2 = unit(_engine), u3 = unit(_engine);
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  const float tau = 2 * std::numbers::pi_v<float>;
  return engine::Quat(b * std::cos(tau * u3), a * std::sin(tau * u2), a * std::cos(tau * u2),
                      b * std::sin(tau * u3));
}

// Needs lo <= hi.
int LevelRandom::range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_engine); }
