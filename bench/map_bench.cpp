// The world map drawn offscreen at 540 x 960 while it coasts after a drag: CPU time per
// frame (drawing included), beside frames of the first level drawn the same way for the
// comparison: as played (its heads-up display in) and as loaded directly (the display
// still slid out, less interface to draw). The cases run in alternating rounds, so a
// busy machine weighs on all of them alike, and the run ends with their medians and the
// map's share of each level figure. Run pinned to two cores:
//   taskset -c 0,1 bench_map [--rounds=N]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/InstallModules.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/level/GameCanvas_Controller.h"
#include "zorvik/map/Mouse_Controller_Moving_Cam.h"

namespace {

// Set by the build: __FILE__ may be relative to the build folder (ccache's base_dir).
const std::string kSource = ZORVIK_SOURCE_DIR;

struct OffscreenGame {
  std::unique_ptr<engine::Engine> engine;
  engine::Input* input = nullptr;
  bool drawing = false;

  explicit OffscreenGame(bool draw = true) {
    const auto data = std::filesystem::temp_directory_path() / "zorvik-map-bench";
    std::filesystem::remove_all(data);
    engine::Engine::Options o;
    o.headless = true;
    o.settingsFileName = "";
    o.paths.persistentDataPath = data.string();
    o.paths.streamingAssetsPath = kSource + "/assets";
    engine = std::make_unique<engine::Engine>(o, std::make_unique<engine::VirtualClock>(1.0 / 60.0));
    ModuleOptions modules;
    modules.webRequests = false;
    modules.audio = false;
    modules.renderer.mode = draw ? engine::Renderer::Mode::Offscreen : engine::Renderer::Mode::None;
    // The templates first: installing the game may already build its manager from one.
    engine->templates().addFolder(kSource + "/assets/templates");
    engine->templates().addFolder(kSource + "/levels/templates");
    const InstalledModules m = installModules(*engine, modules);
    input = m.input;
    drawing = !draw || (m.renderer && m.renderer->drawing());
    engine->scenes().addFolder(kSource + "/assets/scenes");
    engine->scenes().addFolder(kSource + "/levels");
    engine->scenes().addFolder(kSource + "/levels/start");
    engine->scenes().setBuildList({"GameCanvas", "World_Map", "Level_1"});
  }
  ~OffscreenGame() { Data_Vault::playerData = {}; }
};

// The game's manager with a new player's record, or nullptr with the benchmark skipped.
Game_Manager* newPlayer(benchmark::State& state, const OffscreenGame& g) {
  if (!g.drawing) {
    state.SkipWithError("no offscreen drawing here");
    return nullptr;
  }
  Game_Manager* m = Game_Manager::Instance();
  if (!m || !m->StorageManager) {
    state.SkipWithError("no game manager");
    return nullptr;
  }
  m->StorageManager->SaveData_NewUser("Bench");
  return m;
}

// `draw` false leaves the rasteriser out: the map's own work per frame.
void mapWhileCoasting(benchmark::State& state, bool draw) {
  engine::log::setMinimumLevel(engine::log::Level::Error);
  OffscreenGame g(draw);
  Game_Manager* m = newPlayer(state, g);
  if (!m) return;
  Data_Vault::playerData.latestUnlockedLevel = "25";
  Data_Vault::playerData.latestUnlockedChapter = "3";
  m->StorageManager->SaveData(StorageManagerClass::dataSavedNotification::Hide);
  m->_gameStarted = true;
  m->welcomePanelActivated = true;
  g.engine->scenes().loadScene("GameCanvas");
  g.engine->runFrames(2);
  g.engine->scenes().loadScene("World_Map");
  g.engine->runFrames(5);
  Mouse_Controller_Moving_Cam* cam = m->Controllers.Mouse.get();
  if (!cam) {
    state.SkipWithError("the map has no camera controller");
    return;
  }
  bool down = true;  // alternate: coast down the tower, then back up
  for (auto _ : state) {
    if (!cam->coasting()) {
      state.PauseTiming();
      const float to = down ? 300.0f : 700.0f;
      g.input->injectPointerDown({270, 500});
      g.engine->runFrame();
      for (int i = 1; i <= 6; ++i) {
        g.input->injectPointerMove({270.0f + 8 * i, 500 + (to - 500) * i / 6.0f});
        g.engine->runFrame();
      }
      g.input->injectPointerUp({318, to});
      g.engine->runFrame();
      down = !down;
      state.ResumeTiming();
    }
    g.engine->runFrame();
  }
}
void BM_MapFrameWhileCoasting(benchmark::State& state) { mapWhileCoasting(state, true); }
void BM_MapFrameWhileCoasting_NotDrawn(benchmark::State& state) { mapWhileCoasting(state, false); }

// `hud`: the heads-up display brought in as a level load by the game does, and the frames
// timed once its slide has ended.
void levelFrame(benchmark::State& state, bool hud) {
  engine::log::setMinimumLevel(engine::log::Level::Error);
  OffscreenGame g;
  Game_Manager* m = newPlayer(state, g);
  if (!m) return;
  g.engine->scenes().loadScene("GameCanvas");
  g.engine->runFrames(2);
  g.engine->scenes().loadScene("Level_1");
  GameCanvas_Controller* canvas = m->Controllers.GameCanvas.get();
  if (hud) {
    if (!canvas) {
      state.SkipWithError("no heads-up display");
      return;
    }
    canvas->ShowDisplays();
  }
  const double settle =
      GameCanvas_Controller::kSlideDelaySeconds + GameCanvas_Controller::kSlideSeconds + 0.5;
  g.engine->runFrames(static_cast<int>(settle * 60));
  for (auto _ : state) g.engine->runFrame();
}
void BM_LevelFrame(benchmark::State& state) { levelFrame(state, false); }
void BM_LevelFrame_HudShown(benchmark::State& state) { levelFrame(state, true); }

// Prints every run as usual and keeps the CPU times for the closing summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so the lines can be read by a script.
  SummaryReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred) times_[r.run_name.function_name].push_back(r.GetAdjustedCPUTime());
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::map<std::string, double> median;
    for (auto& [name, t] : times_) {
      std::sort(t.begin(), t.end());
      median[name] = t[t.size() / 2];
      std::printf("median %-36s %7.2f ms CPU per frame over %zu rounds\n", name.c_str(), median[name],
                  t.size());
    }
    const auto map = median.find("BM_MapFrameWhileCoasting");
    if (map == median.end()) return;
    for (const char* level : {"BM_LevelFrame_HudShown", "BM_LevelFrame"}) {
      const auto l = median.find(level);
      if (l != median.end() && l->second > 0)
        std::printf("map frame / %s: %.2f (%s)\n", level, map->second / l->second,
                    map->second < l->second ? "the map costs less" : "the map costs MORE");
    }
  }

 private:
  std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  int rounds = 3;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--rounds=", 9) == 0)
      rounds = std::max(1, std::atoi(argv[i] + 9));
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::pair<const char*, void (*)(benchmark::State&)> cases[] = {
      {"BM_MapFrameWhileCoasting", BM_MapFrameWhileCoasting},
      {"BM_LevelFrame_HudShown", BM_LevelFrame_HudShown},
      {"BM_LevelFrame", BM_LevelFrame},
      {"BM_MapFrameWhileCoasting_NotDrawn", BM_MapFrameWhileCoasting_NotDrawn},
  };
  for (int r = 0; r < rounds; ++r)
    for (const auto& [name, fn] : cases)
      benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
