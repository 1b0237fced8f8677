#pragma once
// The recorded input of a won level: the taps by frame and the frame in which the egg
// reached the end, and the seed of the level's random draws it was played with. Stored next
// to the level as "<level>.solution.json". The solver also records how wide each tap's
// winning window is and the level's difficulty; files without them still read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zorvik/level/LevelRandom.h"
#include "zorvik/level/LevelSession.h"

// The frames around a recorded tap that lead to the same next bowl (or the win): the press
// frames for a tap, the hold lengths for a held cannon. `from` and `to` are the first and
// last winning values tried, `step` apart; `range` is how many values the search covers.
struct TapWindow {
  enum class Of { Press, Hold } of = Of::Press;
  int from = 0;
  int to = 0;
  int step = 1;
  int range = 1;
  // Each value tried stands for `step` frames.
  int width() const { return to - from + step; }
  bool operator==(const TapWindow&) const = default;
};

struct LevelDifficulty {
  double timingBits = 0;  // sum over the taps of log2(range / width)
  int narrowestWindow = 0;
  int randomRuns = 0;  // random tap sequences played, and how many of them won
  int randomWins = 0;
  double difficulty = 0;  // timingBits + log2((randomRuns + 1) / (randomWins + 1))
  bool operator==(const LevelDifficulty&) const = default;
};

struct InputLog {
  std::string level;
  std::vector<LevelTap> taps;
  std::vector<TapWindow> windows;  // one per tap, or none (a file from an older solver)
  int wonAtFrame = 0;
  std::uint32_t seed = LevelRandom::kDefaultSeed;  // also for logs written before seeds were
  std::optional<LevelDifficulty> difficulty;

  static std::string pathFor(const std::string& levelFile);
  bool write(const std::string& path) const;
  // nullopt (with `error` set) when the file is missing or malformed.
  static std::optional<InputLog> read(const std::string& path, std::string& error);
};
