// The solver operates each kind of input its table lists, and only those.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include "LevelSolver.h"

namespace {

namespace fs = std::filesystem;

LevelRunSetup setupFor(const std::string& levelsDir) {
  LevelRunSetup s;
  s.levelsDir = levelsDir;
  s.templateDirs = {std::string(ZORVIK_LEVELS_DIR) + "/templates"};
  s.assetsDir = ZORVIK_ASSETS_DIR;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info->name();
  std::replace(name.begin(), name.end(), '/', '-');  // a parameterised test's name has one
  s.dataDir =
      (fs::temp_directory_path() / ("zorvik-solver-" + std::to_string(::getpid()) + "-" + name)).string();
  return s;
}

// The default table's inputs with waits tried every 10 frames: the solver scans each tap's
// window, and every 2 frames takes minutes a level under the sanitizers. The committed
// solutions, found every 2 frames, are replayed by verify.
std::vector<InputKind> coarse(std::vector<InputKind> kinds) {
  for (InputKind& k : kinds) k.waitStep = std::max(k.waitStep, 10);
  return kinds;
}

struct KindCase {
  const char* level;
  const char* folder;  // under levels/, or "fixtures" for this tool's own small levels
  const char* needs;   // the kind the solution must use
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.level; }

std::string folderOf(const KindCase& c) {
  if (std::string(c.folder) == "fixtures") return ZORVIK_FIXTURES_DIR;
  return std::string(ZORVIK_LEVELS_DIR) + "/" + c.folder;
}
// One test a level, so they run side by side: each solve takes a while under the sanitizers.
class OperatesEveryKindOfInputInItsTable : public ::testing::TestWithParam<KindCase> {};

TEST_P(OperatesEveryKindOfInputInItsTable, AndTheFoundInputReplays) {
  const KindCase& c = GetParam();
  const LevelRunSetup setup = setupFor(folderOf(c));
  const auto log = solveLevel(setup, c.level, coarse(defaultInputKinds()));
  ASSERT_TRUE(log.has_value()) << c.level;
  // What the found input is made of.
  bool onObject = false, held = false;
  for (const LevelTap& t : log->taps) {
    onObject = onObject || !t.target.empty();
    held = held || t.up - t.down > 3;
  }
  const std::string needs = c.needs;
  EXPECT_EQ(onObject, needs == "blower") << c.level;
  EXPECT_EQ(held, needs == "cannon hold") << c.level;
  // Found input replays to the same win.
  const ReplayResult r = replay(setup, c.level, log->taps, log->wonAtFrame + 1);
  EXPECT_TRUE(r.won) << c.level;
  EXPECT_EQ(r.wonAtFrame, log->wonAtFrame) << c.level;
  fs::remove_all(setup.dataDir);
}

INSTANTIATE_TEST_SUITE_P(
    LevelSolver, OperatesEveryKindOfInputInItsTable,
    // The toss and the cannon are this tool's own small levels, so the game's levels can
    // change without making this test slow or moot.
    ::testing::Values(KindCase{"Level_5", "fixtures", "playfield tap"},  // a toss
                      KindCase{"Level_6", "fixtures", "cannon hold"},    // a cannon aimed by holding
                      KindCase{"Level_41", "tests", "blower"},           // blowers tapped on
                      KindCase{"Level_42", "tests", "playfield tap"}),   // a releasing flipper's tip
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.level); });

// A level that needs a blower is not won without the blower entry: the table is what the
// solver can do.
TEST(LevelSolver, AKindLeftOutOfTheTableIsNeverOperated) {
  std::vector<InputKind> withoutBlowers;
  for (const InputKind& k : defaultInputKinds())
    if (std::string(k.name) != "blower") withoutBlowers.push_back(k);
  ASSERT_EQ(withoutBlowers.size() + 1, defaultInputKinds().size());
  const LevelRunSetup setup = setupFor(std::string(ZORVIK_LEVELS_DIR) + "/tests");
  EXPECT_FALSE(solveLevel(setup, "Level_44", coarse(withoutBlowers)).has_value());
  EXPECT_TRUE(solveLevel(setup, "Level_44", coarse(defaultInputKinds())).has_value());
  fs::remove_all(setup.dataDir);
}

// The fixture's flag glides along a rail above its only bowl, resting at each end: a toss
// wins only while the flag passes over the bowl, a window of some 70 frames. The solver
// records the middle of that window, and the window it reports is the real one: a press at
// either edge wins, one a step beyond does not. (A coarse wait step keeps the search short.)
TEST(LevelSolver, RecordsTheMiddleOfTheTapsWinningWindow) {
  std::vector<InputKind> kinds;
  for (const InputKind& k : defaultInputKinds())
    if (std::string(k.name) == "playfield tap") kinds.push_back(k);
  ASSERT_EQ(kinds.size(), 1u);
  kinds[0].waitStep = 6;
  const LevelRunSetup setup = setupFor(std::string(ZORVIK_FIXTURES_DIR));
  const auto log = solveLevel(setup, "Level_5", kinds);
  ASSERT_TRUE(log.has_value());
  ASSERT_EQ(log->taps.size(), 1u);
  ASSERT_EQ(log->windows.size(), 1u);
  const TapWindow& w = log->windows[0];
  EXPECT_EQ(w.of, TapWindow::Of::Press);
  EXPECT_EQ(w.step, 6);
  EXPECT_EQ(w.range, 300);
  EXPECT_GE(w.width(), 36) << "from " << w.from << " to " << w.to;
  EXPECT_LE(w.width(), 120) << "from " << w.from << " to " << w.to;
  const int samples = (w.to - w.from) / w.step;
  EXPECT_EQ(log->taps[0].down, w.from + samples / 2 * w.step);
  auto wins = [&](int down) {
    const std::vector<LevelTap> taps{{down, down + 3}};
    return replay(setup, "Level_5", taps, down + 400).won;
  };
  EXPECT_TRUE(wins(w.from));
  EXPECT_TRUE(wins(w.to));
  EXPECT_FALSE(wins(w.from - w.step));
  EXPECT_FALSE(wins(w.to + w.step));
  const ReplayResult r = replay(setup, "Level_5", log->taps, log->wonAtFrame + 1);
  EXPECT_TRUE(r.won);
  EXPECT_EQ(r.wonAtFrame, log->wonAtFrame);
  fs::remove_all(setup.dataDir);
}

// The fixture's first bowl stands still for 7 s and then shuttles over a riding bowl once a
// round: the egg has rested for more than the first 300 frames of waiting before a toss can
// reach it. The ride then carries the egg for over 6 s, keeping it from resting, and a flag
// drifts onto the ride's end. The search waits on for the shuttle, takes the landing in the
// riding bowl as progress once the ride lets the egg rest in it (not an egg that bounced
// off it onto the lawn), and needs no second tap.
TEST(LevelSolver, WaitsForABowlThatComesLateAndForARideToEnd) {
  const LevelRunSetup setup = setupFor(std::string(ZORVIK_FIXTURES_DIR));
  const auto log = solveLevel(setup, "Level_7", coarse(defaultInputKinds()));
  ASSERT_TRUE(log.has_value());
  ASSERT_EQ(log->taps.size(), 1u);
  ASSERT_EQ(log->windows.size(), 1u);
  const LevelTap& tap = log->taps[0];
  // A pass of the shuttle over the riding bowl: the first is 8.5 s in, the egg rests from
  // about 2 s.
  EXPECT_GT(tap.down, 450);
  const TapWindow& w = log->windows[0];
  EXPECT_EQ(w.range, 300);
  EXPECT_GE(w.width(), 30) << "from " << w.from << " to " << w.to;
  EXPECT_LE(w.from, tap.down);
  EXPECT_GE(w.to, tap.down);
  // The ride ends, and the flag comes, long after a launch must have landed.
  EXPECT_GT(log->wonAtFrame - tap.up, 360);
  const ReplayResult r = replay(setup, "Level_7", log->taps, log->wonAtFrame + 1);
  EXPECT_TRUE(r.won);
  EXPECT_EQ(r.wonAtFrame, log->wonAtFrame);
  fs::remove_all(setup.dataDir);
}

// The difficulty: no timing bits for a window as wide as the search, one bit for each
// halving; random wins lower it, and the same runs count the same on every call.
TEST(LevelSolver, DifficultyFromWindowsAndRandomRuns) {
  auto window = [](int width) {
    TapWindow w;
    w.from = 100;
    w.to = 100 + width - 2;
    w.step = 2;
    w.range = 300;
    return w;
  };
  EXPECT_DOUBLE_EQ(difficultyOf({window(300)}, {0, 0}).difficulty, 0);
  EXPECT_DOUBLE_EQ(difficultyOf({window(150), window(75)}, {0, 0}).timingBits, 3);
  EXPECT_EQ(difficultyOf({window(150), window(76)}, {0, 0}).narrowestWindow, 76);
  const LevelDifficulty d = difficultyOf({window(150)}, {7, 3});
  EXPECT_DOUBLE_EQ(d.difficulty, 2);  // 1 + log2(8 / 4)
  EXPECT_EQ(d.randomWins, 3);
  EXPECT_EQ(d.randomRuns, 7);

  const LevelRunSetup setup = setupFor(std::string(ZORVIK_FIXTURES_DIR));
  const RandomRuns a = playRandomRuns(setup, "Level_5", 4);
  const RandomRuns b = playRandomRuns(setup, "Level_5", 4);
  EXPECT_EQ(a.runs, 4);
  EXPECT_EQ(a.wins, b.wins);
  fs::remove_all(setup.dataDir);
}

}  // namespace
