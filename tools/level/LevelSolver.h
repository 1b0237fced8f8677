#pragma once
// Plays a level headless and searches tap timings, bowl by bowl, until an egg reaches the
// end. Every candidate is played from the level's start, so the result replays exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "InputLog.h"
#include "zorvik/level/LevelSession.h"

struct LevelRunSetup {
  std::string levelsDir;
  std::vector<std::string> templateDirs;
  std::string assetsDir;
  std::string dataDir;
  std::uint32_t seed = LevelRandom::kDefaultSeed;  // the level's draws start from it on every load
};

struct ReplayResult {
  bool loaded = false;
  bool won = false;
  int wonAtFrame = 0;
  int eggsLost = 0;
  std::string finalBowl;
};

// Plays the taps for at most `frames` frames, stopping at the win, in a session of its own.
ReplayResult replay(const LevelRunSetup& setup, const std::string& level, const std::vector<LevelTap>& taps,
                    int frames);
// The same in a session that may have played other levels before (it is loaded afresh).
ReplayResult replay(LevelSession& session, const std::string& level, const std::vector<LevelTap>& taps,
                    int frames);

LevelSession::Options sessionOptions(const LevelRunSetup& setup);

// nullopt when no tap timing within the search limits wins the level.
std::optional<InputLog> solveLevel(const LevelRunSetup& setup, const std::string& level);
