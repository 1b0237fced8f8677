// Cold start figures, headless on the virtual clock with nothing drawn: to the first frame,
// and to the interactive world map (the shell) through the whole boot with its start
// content fetched over the file address; beside them the development shortcut that opens
// the world map scene directly.
//
// The boot's own waits (logos 2 s + 4 s, three pauses of 3 s, a second before the fetch)
// pass on the virtual clock, so they cost only the frames they span; "work_ms" takes those
// frames out at the idle cost of a frame measured on the map afterwards.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/net/WebRequests.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "zorvik/camera/WorldMap_Shell.h"
#include "zorvik/content/AssetBundleManager_Low_APIs.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/InstallModules.h"
#include "zorvik/data/Data_Vault.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kSource = ZORVIK_REPO_DIR;

struct Game {
  std::unique_ptr<engine::Engine> engine;
  engine::WebRequests* net = nullptr;
};

Game makeGame(const std::string& data, bool shortcut) {
  Game g;
  engine::Engine::Options options;
  options.headless = true;
  options.paths.persistentDataPath = data;
  options.paths.streamingAssetsPath = kSource + "/assets";
  g.engine = std::make_unique<engine::Engine>(options, std::make_unique<engine::VirtualClock>(1.0 / 60.0));
  ModuleOptions modules;
  modules.renderer.mode = engine::Renderer::Mode::None;
  AssetDeliverySettings delivery;
  delivery.expansionFolder = kSource + "/assets/expansion";
  modules.assetDelivery = delivery;
  g.net = installModules(*g.engine, modules).webRequests;
  g.engine->scenes().setBuildList({"OBB_Downloader", "Preparation", "GameCanvas"});
  g.engine->scenes().addFolder(kSource + "/assets/scenes");
  g.engine->templates().addFolder(kSource + "/assets/templates");
  if (shortcut) {
    g.engine->scenes().setBuildList({"OBB_Downloader", "Preparation", "GameCanvas", "World_Map"});
    g.engine->scenes().addFolder(kSource + "/levels/start");
    g.engine->templates().addFolder(kSource + "/levels/templates");
  }
  Game_Manager* manager = Game_Manager::Instance();
  manager->StorageManager->setCatalogueFolder(ZORVIK_CONTENT_DIR);
  g.engine->settings().setString("_masterLang", "English");
  return g;
}

WorldMap_Shell* mapShell(engine::Engine& e) {
  for (engine::SceneObject* r : e.world().roots())
    if (auto* m = r->getComponentInChildren<WorldMap_Shell>(true)) return m;
  return nullptr;
}

std::string freshData(const char* name) {
  const fs::path d = fs::temp_directory_path() / name;
  fs::remove_all(d);
  fs::create_directories(d);
  return d.string();
}

void resetContent() {
  AssetBundleManager_Low_APIs::_isDownloadRunning = false;
  AssetBundleManager_Low_APIs::waitingForRetry = false;
  Data_Vault::assetBundles = {};
  Data_Vault::playerData = {};
}

void BM_ColdStart_FirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string data = freshData("zorvik-boot-bench");
    resetContent();
    state.ResumeTiming();
    Game g = makeGame(data, false);
    g.engine->scenes().loadScene("OBB_Downloader");
    g.engine->runFrame();
    state.PauseTiming();
    g.engine.reset();
    state.ResumeTiming();
  }
}

void BM_ColdStart_InteractiveWorldMap(benchmark::State& state) {
  double frames = 0, workMs = 0, totalMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string data = freshData("zorvik-boot-bench");
    resetContent();
    state.ResumeTiming();
    const auto start = Clock::now();
    Game g = makeGame(data, false);
    g.engine->scenes().loadScene("OBB_Downloader");
    int n = 0;
    WorldMap_Shell* map = nullptr;
    while (!((map = mapShell(*g.engine)) && map->interactive()) && n < 20000) {
      g.engine->runFrame();
      g.net->waitForActivity(0.0005);
      ++n;
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.PauseTiming();
    // The idle cost of a frame, on the map.
    const auto idleStart = Clock::now();
    for (int i = 0; i < 120; ++i) g.engine->runFrame();
    const double idleMs = std::chrono::duration<double, std::milli>(Clock::now() - idleStart).count() / 120;
    if (!map || !map->interactive()) {
      state.SkipWithError("the boot did not reach the world map");
      break;
    }
    frames += n;
    totalMs += ms;
    workMs += ms - n * idleMs;
    g.engine.reset();
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["frames"] = frames / runs;
  state.counters["total_ms"] = totalMs / runs;
  state.counters["work_ms"] = workMs / runs;
}

void BM_SceneShortcut_WorldMap(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string data = freshData("zorvik-boot-bench");
    resetContent();
    state.ResumeTiming();
    Game g = makeGame(data, true);
    g.engine->scenes().loadScene("World_Map");
    g.engine->runFrame();
    WorldMap_Shell* map = mapShell(*g.engine);
    if (!map || !map->interactive()) {
      state.SkipWithError("the world map did not open");
      break;
    }
    state.PauseTiming();
    g.engine.reset();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_ColdStart_FirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStart_InteractiveWorldMap)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SceneShortcut_WorldMap)->Unit(benchmark::kMillisecond);
