// Recorded solutions replayed many times in one process: every load of a level must play
// exactly as the first, whatever was played before it, for a given seed.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "LevelSolver.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "zorvik/level/InputLog.h"
#include "zorvik/level/Level_Controller.h"

namespace {

const char* const kLevels[] = {"Level_1", "Level_2", "Level_3"};
constexpr int kRounds = 3;

class LevelReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* s = std::getenv("ZORVIK_SOURCE_DIR");
    const std::string source = s ? s : ".";
    setup_.levelsDir = source + "/levels";
    setup_.templateDirs = {source + "/levels/templates"};
    setup_.assetsDir = source + "/assets";
    setup_.dataDir = (std::filesystem::temp_directory_path() /
                      ("zorvik-replay-" + std::string(testName()) + "-" + std::to_string(::getpid())))
                         .string();
    for (const char* level : kLevels) {
      std::string error;
      auto log = InputLog::read(InputLog::pathFor(setup_.levelsDir + "/" + level + ".json"), error);
      ASSERT_TRUE(log) << error;
      logs_[level] = *log;
    }
  }
  void TearDown() override { std::filesystem::remove_all(setup_.dataDir); }

  static const char* testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

  ReplayResult play(LevelSession& session, const std::string& level) {
    const InputLog& log = logs_.at(level);
    session.setSeed(log.seed);
    return replay(session, level, log.taps, log.wonAtFrame + 120);
  }

  // Replays each level `kRounds` times in turn, through `next` (a fresh or a reused
  // session), and expects every replay to win in the frame its solution was recorded in
  // (by a process that had played nothing before), the same way each time.
  template <class Next>
  void expectSamePlayEveryLoad(Next next) {
    std::map<std::string, ReplayResult> first;
    for (int round = 0; round < kRounds; ++round)
      for (const char* level : kLevels) {
        const ReplayResult r = next(level);
        ASSERT_TRUE(r.loaded) << level;
        EXPECT_TRUE(r.won) << level << " round " << round << ": egg last in " << r.finalBowl << ", "
                           << r.eggsLost << " lost";
        EXPECT_EQ(r.wonAtFrame, logs_.at(level).wonAtFrame)
            << level << " round " << round << " (re-record the solution if the level changed)";
        auto [it, isFirst] = first.emplace(level, r);
        if (isFirst) continue;
        EXPECT_EQ(r.wonAtFrame, it->second.wonAtFrame) << level << " round " << round;
        EXPECT_EQ(r.eggsLost, it->second.eggsLost) << level << " round " << round;
        EXPECT_EQ(r.finalBowl, it->second.finalBowl) << level << " round " << round;
      }
  }

  LevelRunSetup setup_;
  std::map<std::string, InputLog> logs_;
};

TEST_F(LevelReplay, LevelsReplayedInTurnInFreshSessionsPlayAlike) {
  expectSamePlayEveryLoad([&](const std::string& level) {
    LevelSession session(sessionOptions(setup_));
    return play(session, level);
  });
}

TEST_F(LevelReplay, LevelsLoadedInTurnInOneSessionPlayAlike) {
  LevelSession session(sessionOptions(setup_));
  expectSamePlayEveryLoad([&](const std::string& level) { return play(session, level); });
}

// The seed decides the level's draws, and only the seed: the same seed gives the same egg
// rotations on every load, another seed other ones, and replays with it repeat exactly.
TEST_F(LevelReplay, TheSeedAloneDecidesTheDraws) {
  LevelSession session(sessionOptions(setup_));
  auto spawnRotation = [&](std::uint32_t seed) {
    session.setSeed(seed);
    EXPECT_TRUE(session.load("Level_1"));
    while (session.frame() < 300 && !session.controller()->The_Egg_Clone) session.step();
    return session.controller()->The_Egg_New_Rotation;
  };
  const engine::Quat one = spawnRotation(1), seven = spawnRotation(7);
  EXPECT_NE(one, seven);
  EXPECT_EQ(spawnRotation(1), one);
  EXPECT_EQ(spawnRotation(7), seven);

  const InputLog& log = logs_.at("Level_2");
  session.setSeed(7);
  const ReplayResult a = replay(session, "Level_2", log.taps, log.wonAtFrame + 120);
  play(session, "Level_3");
  session.setSeed(7);
  const ReplayResult b = replay(session, "Level_2", log.taps, log.wonAtFrame + 120);
  EXPECT_EQ(a.won, b.won);
  EXPECT_EQ(a.wonAtFrame, b.wonAtFrame);
  EXPECT_EQ(a.eggsLost, b.eggsLost);
  EXPECT_EQ(a.finalBowl, b.finalBowl);
}

// A level left in the middle of play, with a press still held, leaves nothing behind:
// the next level still plays as recorded.
TEST_F(LevelReplay, ALevelLeftMidPressLeavesNothingBehind) {
  LevelSession session(sessionOptions(setup_));
  for (int cut : {40, 150, 300}) {
    std::vector<LevelTap> taps = logs_.at("Level_1").taps;
    taps.push_back({cut - 5, cut + 60});
    replay(session, "Level_1", taps, cut);
    const ReplayResult r = play(session, "Level_2");
    EXPECT_TRUE(r.won) << "Level_1 left at frame " << cut;
    EXPECT_EQ(r.wonAtFrame, logs_.at("Level_2").wonAtFrame) << "Level_1 left at frame " << cut;
  }
}

}  // namespace
