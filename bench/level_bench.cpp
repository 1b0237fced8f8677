// A headless level run: physics, components and routines on the virtual clock, no drawing,
// played by the level's recorded solution (load excluded). The figure that matters is game time
// simulated per second of wall time (the "x_real_time" counter); the goal is at least 1000 for
// the game's levels and at least 500 for every test level in levels/tests (one benchmark each,
// found at start). Pin it to one core for figures that compare: taskset -c 2 bench_level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "zorvik/level/LevelSession.h"

namespace {

const std::string kSource = ZORVIK_SOURCE_DIR;

struct Solution {
  std::vector<LevelTap> taps;
  int wonAtFrame = 0;
};

Solution solutionOf(const std::string& dir, const std::string& level) {
  std::ifstream in(dir + "/" + level + ".solution.json");
  Solution s;
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) return s;
  if (j.contains("taps"))
    for (const auto& t : j["taps"])
      s.taps.push_back({t.value("down", 0), t.value("up", 0), t.value("target", std::string())});
  s.wonAtFrame = j.value("wonAtFrame", 0);
  return s;
}

// Ten seconds of play, or up to the recorded win when that comes later.
void runLevel(benchmark::State& state, const std::string& dir, const std::string& level) {
  LevelSession::Options o;
  o.levelsDir = dir;
  o.templateDirs = {kSource + "/levels/templates"};
  o.assetsDir = kSource + "/assets";
  o.dataDir = (std::filesystem::temp_directory_path() / "zorvik-level-bench").string();
  const Solution solution = solutionOf(dir, level);
  const int frames = std::max(600, solution.wonAtFrame);
  double simulated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LevelSession session(o);
    if (!session.load(level) || session.loadErrors() > 0 || solution.taps.empty()) {
      state.SkipWithError(("cannot load " + level + " and its solution from " + dir).c_str());
      break;
    }
    session.setTaps(solution.taps);
    state.ResumeTiming();
    session.run(frames);
    state.PauseTiming();
    if (solution.wonAtFrame > 0 && !session.won()) {
      state.SkipWithError((level + " is not won by its recorded solution").c_str());
      break;
    }
    state.ResumeTiming();
    simulated += frames / 60.0;
  }
  state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

void BM_LevelRun_Toss(benchmark::State& s) { runLevel(s, kSource + "/levels", "Level_1"); }
void BM_LevelRun_Cannon(benchmark::State& s) { runLevel(s, kSource + "/levels", "Level_2"); }
void BM_LevelRun_Path(benchmark::State& s) { runLevel(s, kSource + "/levels", "Level_3"); }
// The castle: the longest level, every family of contraption (goal at least 500).
void BM_LevelRun_Castle(benchmark::State& s) { runLevel(s, kSource + "/levels", "Level_50"); }
BENCHMARK(BM_LevelRun_Toss)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelRun_Cannon)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelRun_Path)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelRun_Castle)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every test level, in name order.
const bool kTestLevels = [] {
  const std::string dir = kSource + "/levels/tests";
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("Level_") && entry.path().extension() == ".json" &&
        name.find(".solution") == std::string::npos)
      names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names)
    benchmark::RegisterBenchmark(("BM_LevelRun_Tests/" + name).c_str(),
                                 [dir, name](benchmark::State& s) { runLevel(s, dir, name); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  return true;
}();

}  // namespace
