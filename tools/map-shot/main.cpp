// zorvik-map-shot: shows the world map for a player who has reached a given level, at a
// given view, in a given language, offscreen, and writes a PNG, to look at the map and its
// panels by eye.
//   zorvik-map-shot LANGUAGE LATEST_LEVEL VIEW OUT.png
// VIEW: latest | height=Y | levelselect=N | chapterlock=K | welcome | start | coast | options |
//       playerinfo
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Bootstrap.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Renderer.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/economy/ChapterLockPanel_Controller.h"
#include "zorvik/map/Mouse_Controller_Moving_Cam.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/services/OptionsPanel_V2_Controller.h"
#include "zorvik/ui/PlayerInformation_Panel_Controller.h"
#include "zorvik/ui/LevelSelect_Panel_Controller.h"
#include "zorvik/ui/StartGamePanel_Controller.h"
#include "zorvik/ui/WelcomePanel_Controller.h"

namespace fs = std::filesystem;

namespace {

// A player who has won every level below `latest`, with stars varying by level, the last
// level of each chapter first completed a day ago.
void makeProgress(StorageManagerClass& storage, int latest, engine::VirtualClock& clock) {
  storage.SaveData_NewUser("Ada");
  playerDataClass& r = Data_Vault::playerData;
  r.latestUnlockedLevel = std::to_string(latest);
  // A chapter opens after its first level is reached, by its lock.
  const int chapter = latest >= 50 ? 6 : latest <= 1 ? 1 : (latest - 2) / 10 + 1;
  r.latestUnlockedChapter = std::to_string(chapter);
  r.chapterLockingEnabled = chapter >= 6 ? "0" : "1";
  r.diamonds = "1000";
  const auto now = std::chrono::sys_seconds(std::chrono::seconds(clock.utcNowMicros() / 1000000));
  for (int n = 1; n < latest && n <= 50; ++n) {
    LevelClass& l = r.levelDetails[static_cast<std::size_t>(n - 1)];
    l.stars = std::to_string(1 + n % 3);
    l.score = std::to_string(1000 + 250 * (n % 5));
    l.firstCompletion_dateTime = DateTimeText::format(now - std::chrono::hours(24));
  }
  storage.SaveData(StorageManagerClass::dataSavedNotification::Hide);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: zorvik-map-shot LANGUAGE LATEST_LEVEL VIEW OUT.png\n");
    return 64;
  }
  const std::string language = argv[1];
  const int latest = std::atoi(argv[2]);
  const std::string view = argv[3];
  const fs::path data = fs::temp_directory_path() / ("zorvik-map-shot-" + language);
  fs::remove_all(data);

  app::AppOptions options;
  options.headless = true;
  options.screenshotFile = argv[4];
  engine::Engine::Options engineOptions;
  engineOptions.paths.persistentDataPath = data.string();
  engineOptions.paths.streamingAssetsPath = ZORVIK_ASSETS_DIR;
  engineOptions.headless = true;
  auto clock = std::make_unique<engine::VirtualClock>(1.0 / 60.0);
  engine::VirtualClock& virtualClock = *clock;
  engine::Engine engine(engineOptions, std::move(clock));
  if (!app::installApp(engine, options)) return 1;
  engine.templates().addFolder(std::string(ZORVIK_ASSETS_DIR) + "/templates");
  engine.scenes().addFolder(std::string(ZORVIK_ASSETS_DIR) + "/scenes");
  engine.scenes().addFolder(std::string(ZORVIK_LEVELS_DIR) + "/start");
  engine.scenes().setBuildList({"GameCanvas", "World_Map"});

  Game_Manager* manager = Game_Manager::Instance();
  if (!manager || !manager->LocalizationManager || !manager->StorageManager) {
    engine::log::error("zorvik-map-shot : \nno game manager");
    return 1;
  }
  try {
    manager->LocalizationManager->PrepareLangsDictionary();
    manager->LocalizationManager->SetMasterLanguage(language);
  } catch (const std::exception& e) {
    engine::log::error("zorvik-map-shot : \n{}", e.what());
    return 1;
  }
  if (latest > 0) makeProgress(*manager->StorageManager, latest, virtualClock);
  // A start already pressed in this run, unless the start panel is what is asked for.
  manager->_gameStarted = view != "start";
  manager->welcomePanelActivated = false;
  if (!engine.scenes().loadScene("GameCanvas")) return 1;
  engine.runFrames(2);
  if (!engine.scenes().loadScene("World_Map")) return 1;
  engine.runFrames(10);

  ControllersClass& slots = manager->Controllers;
  auto after = [&](const std::string& prefix) { return std::stoi(view.substr(prefix.size())); };
  if (view.rfind("height=", 0) == 0) {
    Mouse_Controller_Moving_Cam* cam = slots.Mouse.get();
    if (!cam) return 1;
    engine::Vec3 p = cam->transform().position();
    p.y = static_cast<float>(after("height="));
    cam->transform().setPosition(p);
    engine.runFrames(3);
  } else if (view.rfind("levelselect=", 0) == 0) {
    if (!slots.LevelSelectPanel) return 1;
    slots.LevelSelectPanel->Activate(after("levelselect="));
  } else if (view.rfind("chapterlock=", 0) == 0) {
    if (!slots.ChapterLockPanel) return 1;
    slots.ChapterLockPanel->Activate(after("chapterlock="));
  } else if (view == "welcome") {
    if (!slots.WelcomePanel) return 1;
    slots.WelcomePanel->Activate();
  } else if (view == "options") {
    if (!slots.OptionsPanel_V2_Controller) return 1;
    slots.OptionsPanel_V2_Controller->_Activate();
  } else if (view == "playerinfo") {
    if (!slots._PlayerInformation_Panel_Controller) return 1;
    slots._PlayerInformation_Panel_Controller->Activate();
  } else if (view == "coast") {
    auto* input = engine.world().service<engine::Input>();
    input->injectPointerDown({270, 700});
    engine.runFrame();
    for (int i = 1; i <= 10; ++i) {
      input->injectPointerMove({270.0f + 12 * i, 700.0f - 30 * i});
      engine.runFrame();
    }
    input->injectPointerUp({390, 400});
    engine.runFrames(30);
  }
  engine.runFrames(60);  // panels open in 0.75 s of real time

  auto* renderer = engine.world().service<engine::Renderer>();
  if (!renderer || !renderer->screenshot(argv[4])) return 1;
  return engine::log::errorCount() > 0 ? 2 : 0;
}
