#pragma once
// Plays a level headless and searches tap timings, bowl by bowl, until an egg reaches the
// end. Every candidate is played from the level's start, so the result replays exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zorvik/level/InputLog.h"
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

// One kind of input the solver gives. `find` lists what it can operate in the level as the
// egg rests (object paths, "" for a tap on the playfield); each is pressed for each of
// `holds` frames, tried every `waitStep` frames after the egg came to rest. Kinds are tried in
// order at each wait. A new tappable contraption is one more entry in defaultInputKinds().
struct InputKind {
  const char* name;
  std::vector<std::string> (*find)(LevelSession&);
  std::vector<int> holds;
  int waitStep = 2;
};

// Blowers (tapped on), playfield taps (tosses, releasing flippers) and held cannons.
const std::vector<InputKind>& defaultInputKinds();

// nullopt when no input within the search limits wins the level. The search, for each bowl
// the egg rests in: waits from 1 to 300 frames after it has rested 40 frames (on to 900
// when none of those advances), every input of every kind at each wait; the first that lands
// the egg in a bowl not yet visited (or carries its bowl on, or wins) sets the step. A bowl
// reached may carry the egg on a ride before it lets it rest: the landing counts once it
// rests. Then the waits after it (for a held input, the holds) that take the same step are
// tried, and the middle of the widest run of them is recorded, with that run as the tap's
// window. At most 12 such stages.
std::optional<InputLog> solveLevel(const LevelRunSetup& setup, const std::string& level,
                                   const std::vector<InputKind>& kinds = defaultInputKinds());

// A random player: after each rest of the egg (40 frames) it waits 1 to 300 frames and gives
// one of the inputs the kinds offer there, drawn alike, a hold drawn from the kind's holds.
// A run fails when an egg is lost, the egg does not rest again within 6 s (15 s from
// reaching a new bowl, which may carry it on a ride), or 24 inputs have not won. The draws come from
// `drawSeed` alone, so the count repeats exactly.
struct RandomRuns {
  int runs = 0;
  int wins = 0;
};
constexpr int kDefaultRandomRuns = 200;
constexpr std::uint32_t kRandomRunsSeed = 22;
RandomRuns playRandomRuns(const LevelRunSetup& setup, const std::string& level, int runs,
                          std::uint32_t drawSeed = kRandomRunsSeed,
                          const std::vector<InputKind>& kinds = defaultInputKinds());

// The level's difficulty from its taps' windows and the random runs (the formula is in
// docs/adding-a-level.md).
LevelDifficulty difficultyOf(const std::vector<TapWindow>& windows, RandomRuns random);
