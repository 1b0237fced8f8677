// A headless level run: physics, components and routines on the virtual clock, no drawing.
// The figure that matters is game time simulated per second of wall time (the "x real
// time" counter); the goal is at least 1000.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "zorvik/level/LevelSession.h"

namespace {

const std::string kSource = ZORVIK_SOURCE_DIR;

std::vector<LevelTap> solutionOf(const std::string& level) {
  std::ifstream in(kSource + "/levels/" + level + ".solution.json");
  std::vector<LevelTap> taps;
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_object() && j.contains("taps"))
    for (const auto& t : j["taps"]) taps.push_back({t.value("down", 0), t.value("up", 0)});
  return taps;
}

void runLevel(benchmark::State& state, const std::string& level) {
  LevelSession::Options o;
  o.levelsDir = kSource + "/levels";
  o.templateDirs = {o.levelsDir + "/templates"};
  o.assetsDir = kSource + "/assets";
  o.dataDir = (std::filesystem::temp_directory_path() / "zorvik-level-bench").string();
  const auto taps = solutionOf(level);
  constexpr int kFrames = 600;  // ten seconds of play
  double simulated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LevelSession session(o);
    if (!session.load(level) || session.loadErrors() > 0 || taps.empty()) {
      state.SkipWithError(("cannot load " + level + " and its solution from " + o.levelsDir).c_str());
      break;
    }
    session.setTaps(taps);
    state.ResumeTiming();
    session.run(kFrames);
    simulated += kFrames / 60.0;
  }
  state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

void BM_LevelRun_Toss(benchmark::State& s) { runLevel(s, "Level_1"); }
void BM_LevelRun_Cannon(benchmark::State& s) { runLevel(s, "Level_2"); }
void BM_LevelRun_Path(benchmark::State& s) { runLevel(s, "Level_3"); }
BENCHMARK(BM_LevelRun_Toss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelRun_Cannon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelRun_Path)->Unit(benchmark::kMillisecond);

}  // namespace
