// zorvik-panel-shot: opens the exit panel and a toast of the interface scene in a given
// language, offscreen, and writes a PNG, to check panels and their texts by eye.
//   zorvik-panel-shot LANGUAGE OUT.png      (LANGUAGE: English, Arabic, ... as in langsDict.json)
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Bootstrap.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/ui/ExitGame_Panel_Controller.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

namespace fs = std::filesystem;

namespace {

template <class T>
T* findComponent(engine::World& world) {
  for (engine::SceneObject* root : world.roots())
    if (T* c = root->getComponentInChildren<T>(true)) return c;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zorvik-panel-shot LANGUAGE OUT.png\n");
    return 64;
  }
  const std::string language = argv[1];
  const fs::path data = fs::temp_directory_path() / ("zorvik-panel-shot-" + language);
  fs::remove_all(data);

  app::AppOptions options;
  options.headless = true;
  options.screenshotFile = argv[2];
  engine::Engine::Options engineOptions;
  engineOptions.paths.persistentDataPath = data.string();
  engineOptions.paths.streamingAssetsPath = ZORVIK_ASSETS_DIR;
  engineOptions.headless = true;
  engine::Engine engine(engineOptions, std::make_unique<engine::VirtualClock>(1.0 / 60.0));
  if (!app::installApp(engine, options)) return 1;
  engine.templates().addFolder(std::string(ZORVIK_ASSETS_DIR) + "/templates");
  engine.scenes().addFolder(std::string(ZORVIK_ASSETS_DIR) + "/scenes");
  engine.scenes().setBuildList({"GameCanvas"});

  Game_Manager* manager = Game_Manager::Instance();
  if (!manager || !manager->LocalizationManager) {
    engine::log::error("zorvik-panel-shot : \nno game manager");
    return 1;
  }
  try {
    manager->LocalizationManager->PrepareLangsDictionary();
    manager->LocalizationManager->SetMasterLanguage(language);
  } catch (const std::exception& e) {
    engine::log::error("zorvik-panel-shot : \n{}", e.what());
    return 1;
  }
  if (!engine.scenes().loadScene("GameCanvas")) return 1;
  engine.runFrames(2);

  auto* exitPanel = findComponent<ExitGame_Panel_Controller>(engine.world());
  auto* toasts = findComponent<toastMessages_Panel_Controller>(engine.world());
  if (!exitPanel || !toasts) {
    engine::log::error("zorvik-panel-shot : \nGameCanvas has no exit panel or toast panel");
    return 1;
  }
  exitPanel->Activate();
  std::string toast;
  try {
    toast = manager->LocalizationManager->GetKeyValue("dKey_msgTxt_comingSoon", true);
  } catch (const std::exception& e) {
    engine::log::error("zorvik-panel-shot : \n{}", e.what());
    return 1;
  }
  toasts->toastMessage(toast);
  engine.runFrames(60);  // the panel opens in 0.75 s of real time

  auto* renderer = engine.world().service<engine::Renderer>();
  if (!renderer || !renderer->screenshot(argv[2])) return 1;
  return engine::log::errorCount() > 0 ? 2 : 0;
}
