// zorvik-panel-shot: opens a panel of the interface scene in a given language, offscreen,
// and writes a PNG, to check panels and their texts by eye.
//   zorvik-panel-shot LANGUAGE OUT.png [FORM]   (LANGUAGE: English, Arabic, ... as in langsDict.json)
// FORM: one of the menus over the interface alone, for a player named "Zoë Ünal 李": "exit"
// (default: the exit panel and a toast), "options", "community", "musicoff", "playerinfo",
// "editname", "editname-typed", "editname-empty", "deletefile", "language", "rate",
// "support", "credits" (the credits 20 s into their scroll); or one over
// Level_1 played on the virtual clock: "hud" (the level with its displays), "win" (the
// winning panel after the recorded solution), "nomoretime", "nomorelives" (the game-over
// panel's two forms), "lives" (the lives dialog with two eggs lost), "store", "powerups"
// (the store's two pages), "purchase" (a bundle's confirmation), "extras" (the power-ups
// menu open), "extras-running" (a time slower counting down), "advideo" (the store's
// free-diamonds video playing).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "MenuForms.h"
#include "app/Bootstrap.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "platform/ads/LocalAdMediation.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/economy/ExtrasMenu_Controller.h"
#include "zorvik/economy/Extras_Purchase_Controller.h"
#include "zorvik/economy/LivesPanel_Controller.h"
#include "zorvik/economy/Lives_Dialog_Controller.h"
#include "zorvik/economy/Store_Panel_Controller.h"
#include "zorvik/level/GameOver_Panel_Controller.h"
#include "zorvik/level/LevelSession.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/services/APPODEALManagerClass.h"
#include "zorvik/services/LocalizationManagerClass.h"

namespace fs = std::filesystem;

namespace {

template <class T>
T* findComponent(engine::World& world) {
  for (engine::SceneObject* root : world.roots())
    if (T* c = root->getComponentInChildren<T>(true)) return c;
  return nullptr;
}

std::vector<LevelTap> solutionOf(const std::string& level) {
  std::ifstream in(std::string(ZORVIK_LEVELS_DIR) + "/" + level + ".solution.json");
  std::vector<LevelTap> taps;
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_object() && j.contains("taps"))
    for (const auto& t : j["taps"]) taps.push_back({t.value("down", 0), t.value("up", 0)});
  return taps;
}

template <class F>
bool runUntil(LevelSession& s, F done, int limit) {
  for (int i = 0; i < limit && !done(); ++i) s.step();
  return done();
}

int levelShot(const std::string& language, const std::string& out, const std::string& form) {
  const fs::path data = fs::temp_directory_path() / ("zorvik-panel-shot-" + language + "-" + form);
  fs::remove_all(data);
  LevelSession::Options o;
  o.levelsDir = ZORVIK_LEVELS_DIR;
  o.templateDirs = {std::string(ZORVIK_LEVELS_DIR) + "/templates"};
  o.assetsDir = ZORVIK_ASSETS_DIR;
  o.dataDir = data.string();
  o.render = true;
  o.language = language;
  LevelSession s(o);
  // The advertising stand-in, so the video offers show and a video can be played.
  AdSettings ads;
  ads.behaviour.delaySeconds = 0.5;
  s.engine().addSystem(std::make_unique<LocalAdMediation>(s.engine(), ads));
  if (!s.load("Level_1")) return 1;
  Game_Manager* gm = Game_Manager::existing();
  if (gm && gm->APPODEALManager) gm->APPODEALManager->Initialize();
  Level_Controller* level = s.controller();
  if (!gm || !level) return 1;
  const auto eggAtRest = [&] { return level->The_Egg_Clone && Level_Controller::_The_Egg_Manager.canFire(); };
  bool ok = runUntil(s, eggAtRest, 600);
  if (form == "win") {
    s.setTaps(solutionOf("Level_1"));
    ok = runUntil(
        s, [&] { return s.won(); }, 2000);
    s.run(240);  // the stars, the score and the answers
  } else if (form == "nomoretime") {
    level->RemainingMatchTime = 1;
    ok = ok && runUntil(
                   s, [&] { return gm->Controllers._GameOver_Panel_Controller->isOpen(); }, 300);
    s.run(60);
  } else if (form == "nomorelives") {
    // Eleven eggs lost before, in the same minute.
    Data_Vault::playerData.remainingLives = "1";
    Data_Vault::playerData.livesRecoverySwitch = "1";
    if (LivesPanel_Controller* lives = gm->Controllers.LivesPanel.get()) lives->UpdateScreen();
    s.run(60);
    Level_Controller::_The_Egg_Manager.Destroy_Egg();
    ok = ok && runUntil(
                   s, [&] { return gm->Controllers._GameOver_Panel_Controller->isOpen(); }, 300);
    s.run(150);  // the lives countdown slides into view
  } else if (form == "lives") {
    for (int i = 0; i < 2 && ok; ++i) {
      Level_Controller::_The_Egg_Manager.Destroy_Egg();
      s.step();
      ok = runUntil(s, eggAtRest, 600);
    }
    gm->Controllers._Lives_Dialog_Controller->Activate();
    s.run(150);
  } else if (form == "hud") {
    s.run(120);
  } else if (form == "store" || form == "powerups") {
    s.run(60);
    gm->Controllers.StorePanel->Activate(form == "store" ? "Store" : "PowerUps");
    s.run(90);
  } else if (form == "purchase") {
    s.run(60);
    gm->Controllers.StorePanel->Activate("PowerUps");
    s.run(60);
    gm->Controllers.StorePanel->Buy_TimeSlowers_Bundle_B();
    s.run(90);
  } else if (form == "extras") {
    s.run(60);  // the menu opens with the level
  } else if (form == "extras-running") {
    // A time slower at its place, counting down.
    gm->Controllers.ExtrasMenu->Time_Slower();
    s.run(60 * 9);
  } else if (form == "advideo") {
    s.run(60);
    gm->Controllers.StorePanel->Activate("Store");
    s.run(90);
    gm->Controllers.StorePanel->FreeDiamonds_Action();
    s.run(60 * 2);
  } else {
    std::fprintf(stderr, "zorvik-panel-shot: unknown form %s\n", form.c_str());
    return 64;
  }
  if (!ok) {
    engine::log::error("zorvik-panel-shot : \nthe level did not reach the {} form", form);
    return 1;
  }
  engine::Renderer* renderer = s.renderer();
  if (!renderer || !renderer->screenshot(out)) return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr,
                 "usage: zorvik-panel-shot LANGUAGE OUT.png "
                 "[exit|hud|win|nomoretime|nomorelives|lives|store|powerups|purchase|extras|extras-running|"
                 "advideo]\n");
    return 64;
  }
  const std::string language = argv[1];
  const std::string form = argc == 4 ? argv[3] : "exit";
  const std::vector<std::string> menus = menu_forms::names();
  if (std::find(menus.begin(), menus.end(), form) == menus.end()) return levelShot(language, argv[2], form);
  const fs::path data = fs::temp_directory_path() / ("zorvik-panel-shot-" + language + "-" + form);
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
  // The boot reads the link list and makes the record before the interface scene.
  if (!manager->StorageManager->PrepareLinksDict().ok) return 1;
  manager->StorageManager->SaveData_NewUser("Zoë Ünal 李");
  manager->_gameStarted = true;
  if (!engine.scenes().loadScene("GameCanvas")) return 1;
  engine.runFrames(2);
  if (!menu_forms::open(*manager, form)) {
    engine::log::error("zorvik-panel-shot : \nGameCanvas has no panel for the form {}", form);
    return 1;
  }
  // The panel opens in 0.75 s of real time; the credits are shown part way down.
  engine.runFrames(form == "credits" ? 60 * 23 : 60);

  auto* renderer = engine.world().service<engine::Renderer>();
  if (!renderer || !renderer->screenshot(argv[2])) return 1;
  return engine::log::errorCount() > 0 ? 2 : 0;
}
