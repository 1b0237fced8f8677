// The world map drawn offscreen at 540 x 960 while it coasts after a drag: CPU time per
// frame (drawing included), beside a frame of the first level drawn the same way for the
// comparison. Run pinned to two cores: `taskset -c 0,1 bench_map`.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/InstallModules.h"
#include "zorvik/data/Data_Vault.h"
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
BENCHMARK(BM_MapFrameWhileCoasting)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_MapFrameWhileCoasting_NotDrawn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_LevelFrame(benchmark::State& state) {
  engine::log::setMinimumLevel(engine::log::Level::Error);
  OffscreenGame g;
  Game_Manager* m = newPlayer(state, g);
  if (!m) return;
  g.engine->scenes().loadScene("GameCanvas");
  g.engine->runFrames(2);
  g.engine->scenes().loadScene("Level_1");
  g.engine->runFrames(30);
  for (auto _ : state) g.engine->runFrame();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
