// The solver operates each kind of input its table lists, and only those.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "LevelSolver.h"

namespace {

namespace fs = std::filesystem;

LevelRunSetup setupFor(const std::string& levelsDir) {
  LevelRunSetup s;
  s.levelsDir = levelsDir;
  s.templateDirs = {std::string(ZORVIK_LEVELS_DIR) + "/templates"};
  s.assetsDir = ZORVIK_ASSETS_DIR;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  s.dataDir = (fs::temp_directory_path() /
               ("zorvik-solver-" + std::to_string(::getpid()) + "-" + std::string(info->name())))
                  .string();
  return s;
}

TEST(LevelSolver, OperatesEveryKindOfInputInItsTable) {
  struct Case {
    const char* level;
    const char* folder;  // under levels/
    const char* needs;   // the kind the solution must use
  } cases[] = {
      {"Level_1", "", "playfield tap"},        // tosses
      {"Level_2", "", "cannon hold"},          // a cannon aimed by holding
      {"Level_41", "tests", "blower"},         // blowers tapped on
      {"Level_42", "tests", "playfield tap"},  // a releasing flipper's tip
  };
  for (const Case& c : cases) {
    const LevelRunSetup setup = setupFor(std::string(ZORVIK_LEVELS_DIR) + "/" + c.folder);
    const auto log = solveLevel(setup, c.level);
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
}

// A level that needs a blower is not won without the blower entry: the table is what the
// solver can do.
TEST(LevelSolver, AKindLeftOutOfTheTableIsNeverOperated) {
  std::vector<InputKind> withoutBlowers;
  for (const InputKind& k : defaultInputKinds())
    if (std::string(k.name) != "blower") withoutBlowers.push_back(k);
  ASSERT_EQ(withoutBlowers.size() + 1, defaultInputKinds().size());
  const LevelRunSetup setup = setupFor(std::string(ZORVIK_LEVELS_DIR) + "/tests");
  EXPECT_FALSE(solveLevel(setup, "Level_44", withoutBlowers).has_value());
  EXPECT_TRUE(solveLevel(setup, "Level_44").has_value());
  fs::remove_all(setup.dataDir);
}

}  // namespace
