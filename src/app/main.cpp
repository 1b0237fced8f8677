// The game binary: reads flags, builds the engine with the backends the run needs, opens
// the first scene and runs the main loop.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/AppOptions.h"
#include "app/Bootstrap.h"
#include "app/SolutionReplay.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

namespace {

std::vector<std::string> readBuildList(const std::string& assets) {
  const std::string path = assets + "/scenes/buildList.json";
  auto text = engine::atomic_file::read(path);
  auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  std::vector<std::string> names;
  if (json.is_object() && json.contains("scenes") && json["scenes"].is_array()) {
    for (const auto& n : json["scenes"])
      if (n.is_string()) names.push_back(n.get<std::string>());
  } else {
    engine::log::error("zorvik : \n{} is missing or malformed; no built-in scenes", path);
  }
  return names;
}

// The development shortcuts (--scene, --level, --level-file) read the level scenes and the world map
// from their source folders; they join the build list after the built-in scenes, in level
// order. A normal start gets them only through the content bundles.
void addLevelScenes(std::vector<std::string>& buildList, const std::string& levelsFolder) {
  std::vector<int> numbers;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(levelsFolder, error)) {
    const std::string file = entry.path().filename().string();
    int n = 0;
    char tail[8] = {};
    if (std::sscanf(file.c_str(), "Level_%d%7s", &n, tail) == 2 && std::string(tail) == ".json" && n > 0 &&
        file == "Level_" + std::to_string(n) + ".json")
      numbers.push_back(n);
  }
  std::sort(numbers.begin(), numbers.end());
  for (int n : numbers) buildList.push_back("Level_" + std::to_string(n));
  // The scenes of the start content (the world map).
  std::vector<std::string> start;
  for (const auto& entry : std::filesystem::directory_iterator(levelsFolder + "/start", error))
    if (entry.path().extension() == ".json") start.push_back(entry.path().stem().string());
  std::sort(start.begin(), start.end());
  buildList.insert(buildList.end(), start.begin(), start.end());
}

// The scene a --level-file names: the level number comes from the scene name, so the file
// must be called "Level_<N>.json". Empty (logged) when it is not, or is not there.
std::string levelFileSceneName(const std::string& file) {
  const std::filesystem::path path(file);
  const std::string stem = path.stem().string();
  int n = 0;
  char tail[2] = {};
  if (path.extension() != ".json" || std::sscanf(stem.c_str(), "Level_%d%1s", &n, tail) != 1 || n < 1 ||
      stem != "Level_" + std::to_string(n)) {
    engine::log::error("zorvik : \n--level-file {}: a level file is named Level_<N>.json (N from 1)", file);
    return "";
  }
  if (!std::filesystem::is_regular_file(path)) {
    engine::log::error("zorvik : \n--level-file {}: there is no such file", file);
    return "";
  }
  return stem;
}

// A folder removed with everything in it when the run ends.
struct ScratchFolder {
  std::string path;
  ScratchFolder() = default;
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::parseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zorvik: %s\n%s", parsed.error.c_str(), app::usageText().c_str());
    return 64;
  }
  const app::AppOptions& options = parsed.options;
  if (options.showHelp) {
    std::fputs(app::usageText().c_str(), stdout);
    return 0;
  }
  if (options.showVersion) {
    std::printf("zorvik %s\n", ZORVIK_VERSION);
    return 0;
  }

  engine::Paths paths;
  paths.persistentDataPath =
      options.dataDir.empty() ? engine::Paths::defaultPersistentDataPath() : options.dataDir;
  paths.streamingAssetsPath = options.assetsDir.empty() ? ZORVIK_DEFAULT_ASSETS_DIR : options.assetsDir;
  if (!engine::Paths::ensureFolder(paths.persistentDataPath)) return 1;
  engine::log::openFile(paths.persistentDataPath + "/zorvik.log");
  engine::log::info("zorvik : \n{} start; data in {}, assets in {}",
                    options.headless ? "headless" : "windowed", paths.persistentDataPath,
                    paths.streamingAssetsPath);

  // A replay plays with a new player's record in a folder of its own (the player's settings
  // copied in): watching a solution must neither read nor change the player's save.
  std::optional<app::SolutionReplay> replay;
  ScratchFolder replayFolder;  // goes after the engine, which may still write into it
  if (options.replay) {
    const std::string levelFile = !options.levelFile.empty() ? options.levelFile
                                                             : std::string(ZORVIK_LEVELS_DIR) + "/Level_" +
                                                                   std::to_string(*options.level) + ".json";
    replay = app::SolutionReplay::open(levelFile);
    if (!replay) return 1;
    replayFolder.path = paths.persistentDataPath + "/replay";
    std::error_code ec;
    std::filesystem::remove_all(replayFolder.path, ec);
    if (!engine::Paths::ensureFolder(replayFolder.path)) return 1;
    std::filesystem::copy_file(paths.persistentDataPath + "/settings.json",
                               replayFolder.path + "/settings.json", ec);
    paths.persistentDataPath = replayFolder.path;
  }

  // Headless runs and replays go by frames of 1/60 s: a replay presses its taps in frames,
  // and a window's frames are paced at 60 a second.
  std::unique_ptr<engine::Clock> clock;
  if (options.headless || replay)
    clock = std::make_unique<engine::VirtualClock>(1.0 / 60.0);
  else
    clock = std::make_unique<engine::RealClock>();
  engine::Engine::Options engineOptions;
  engineOptions.paths = paths;
  engineOptions.headless = options.headless;
  engine::Engine engine(engineOptions, std::move(clock));
  if (!app::installApp(engine, options)) return 1;

  auto& scenes = engine.scenes();
  const bool shortcut = !options.scene.empty() || options.level || !options.levelFile.empty();
  std::vector<std::string> buildList = readBuildList(paths.streamingAssetsPath);
  if (shortcut) addLevelScenes(buildList, ZORVIK_LEVELS_DIR);
  std::string levelFileScene;
  if (!options.levelFile.empty()) {
    // Its folder is searched first, so the file wins over a level of the same name here.
    levelFileScene = levelFileSceneName(options.levelFile);
    if (levelFileScene.empty()) return 1;
    const std::filesystem::path folder = std::filesystem::absolute(options.levelFile).parent_path();
    scenes.addFolder(folder.string());
    if (std::filesystem::is_directory(folder / "templates"))
      engine.templates().addFolder((folder / "templates").string());
    if (std::find(buildList.begin(), buildList.end(), levelFileScene) == buildList.end())
      buildList.push_back(levelFileScene);
  }
  scenes.setBuildList(buildList);
  scenes.addFolder(paths.streamingAssetsPath + "/scenes");
  engine.templates().addFolder(paths.streamingAssetsPath + "/templates");
  if (shortcut) {
    scenes.addFolder(ZORVIK_LEVELS_DIR);
    scenes.addFolder(std::string(ZORVIK_LEVELS_DIR) + "/start");
    engine.templates().addFolder(std::string(ZORVIK_LEVELS_DIR) + "/templates");
  }
  // Data without the boot scene (a test's own scenes) has nothing for the boot to read.
  if (scenes.buildIndex("Preparation") >= 0 && !app::prepareBoot(engine, options)) return 1;

  std::string first = options.scene;
  if (options.level) first = "Level_" + std::to_string(*options.level);
  if (!levelFileScene.empty()) first = levelFileScene;
  if ((options.level || !levelFileScene.empty()) && !app::preparePlayerRecord()) return 1;
  if (first.empty() && !scenes.buildList().empty()) first = scenes.buildList().front();
  const bool started = replay ? replay->start(engine, first) : !first.empty() && scenes.loadScene(first);
  if (first.empty() || !started) {
    engine::log::error("zorvik : \nno scene to start with (\"{}\")", first);
    return 1;
  }

  // A window's frames are paced by the renderer; headless runs go as fast as they can.
  int frames = 0;
  const std::optional<int> last = app::lastFrame(options);
  // A headless replay without --frames or --seconds ends a second after it stops.
  int replayEndsAt = 0;
  while (!engine.quitRequested()) {
    if (replay) replay->beforeFrame(engine);
    engine.runFrame();
    ++frames;
    if (replay) {
      replay->afterFrame(engine);
      if (!replay->playing() && !replayEndsAt) replayEndsAt = frames + 60;
      if (options.headless && !last && !options.seconds && replayEndsAt && frames >= replayEndsAt) break;
    }
    if (!app::afterFrame(engine, options, frames)) break;
    if (last && frames >= *last) break;
    if (options.seconds && engine.time().time() + 1e-9 >= *options.seconds) break;
    if (options.headless && !last && !options.seconds && frames >= 60 * 60 * 10) break;
  }
  engine.requestQuit();
  const int errors = engine::log::errorCount();
  engine::log::info("zorvik : \nran {} frames ({:.2f} s of game time), {} errors logged", frames,
                    engine.time().time(), errors);
  return options.headless && errors > 0 ? 2 : 0;
}
