// One fixed physics step of a level-sized scene with moving props: the first level with a
// crusher on its cycle and two spinners added, run headless on the virtual clock. Each
// iteration runs frames until one more fixed step has run (at 60 frames a second and 50
// steps a second, one or two frames), so it is the cost of one step with its frame. The
// figure to read is the median; the goal is under 100 µs. Also the run ratio of the hazards
// test level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "zorvik/level/LevelSession.h"

namespace {

// The repository, found from this file; a build that writes file names relative to the build
// folder (ccache's base_dir) gives them relative to the executable's folder.
std::string sourceDir() {
  std::filesystem::path file = __FILE__;
  if (file.is_relative()) file = std::filesystem::read_symlink("/proc/self/exe").parent_path() / file;
  return std::filesystem::weakly_canonical(file).parent_path().parent_path().string();
}
const std::string kSource = sourceDir();

// Level_1 with the props, written to a scratch folder under its own name.
std::string writeScene(const std::filesystem::path& dir) {
  std::ifstream in(kSource + "/levels/Level_1.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  scene["objects"].push_back({{"template", "Crusher"}, {"name", "Crusher"}, {"position", {0, 7, 0}}});
  scene["objects"].push_back({{"template", "Spinner"}, {"name", "Spinner_1"}, {"position", {-4, 4, 3}}});
  scene["objects"].push_back({{"template", "Spinner"}, {"name", "Spinner_2"}, {"position", {4, 4, 3}}});
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Level_1.json") << scene.dump();
  return dir.string();
}

void BM_FixedStep_CrusherAndTwoSpinners(benchmark::State& state) {
  const auto scratch = std::filesystem::temp_directory_path() / "zorvik-props-bench";
  LevelSession::Options o;
  o.levelsDir = writeScene(scratch / "levels");
  o.templateDirs = {kSource + "/levels/templates"};
  o.assetsDir = kSource + "/assets";
  o.dataDir = (scratch / "data").string();
  LevelSession session(o);
  if (!session.load("Level_1")) {
    state.SkipWithError("the scene cannot be loaded");
    return;
  }
  session.run(180);  // the egg rests, the crusher is on its beat
  const engine::Time& time = session.engine().time();
  for (auto _ : state) {
    const auto steps = time.fixedStepCount();
    while (time.fixedStepCount() == steps) session.step();
  }
  std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_FixedStep_CrusherAndTwoSpinners)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Ten seconds of the hazards test level played by its recorded solution, load excluded: game
// time per second of wall time is the "x_real_time" counter (goal: at least 500).
void BM_LevelRun_Hazards(benchmark::State& state) {
  LevelSession::Options o;
  o.levelsDir = kSource + "/levels/tests";
  o.templateDirs = {kSource + "/levels/templates"};
  o.assetsDir = kSource + "/assets";
  o.dataDir = (std::filesystem::temp_directory_path() / "zorvik-props-bench-run").string();
  std::vector<LevelTap> taps;
  std::ifstream in(o.levelsDir + "/Level_47.solution.json");
  const auto j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_object() && j.contains("taps"))
    for (const auto& t : j["taps"]) taps.push_back({t.value("down", 0), t.value("up", 0)});
  constexpr int kFrames = 600;
  double simulated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LevelSession session(o);
    session.load("Level_47");
    session.setTaps(taps);
    state.ResumeTiming();
    session.run(kFrames);
    simulated += kFrames / 60.0;
  }
  state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  std::filesystem::remove_all(o.dataDir);
}
BENCHMARK(BM_LevelRun_Hazards)->Unit(benchmark::kMillisecond);

}  // namespace
