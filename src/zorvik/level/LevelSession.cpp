#include "zorvik/level/LevelSession.h"

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/InstallModules.h"
#include "zorvik/economy/LivesPanel_Controller.h"
#include "zorvik/economy/Lives_Dialog_Controller.h"
#include "zorvik/level/GameCanvas_Controller.h"
#include "zorvik/level/GameOver_Panel_Controller.h"
#include "zorvik/level/LevelRandom.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/level/PausePanel_Controller.h"
#include "zorvik/level/TapInjector.h"
#include "zorvik/level/Winning_Panel_Controller.h"
#include "zorvik/services/LocalizationManagerClass.h"

LevelSession::LevelSession(Options options)
    : _options(std::move(options)),
      _taps(std::make_unique<TapInjector>(
          engine::Vec2(static_cast<float>(_options.width), static_cast<float>(_options.height)))) {
  engine::Engine::Options eo;
  eo.paths.persistentDataPath = _options.dataDir;
  eo.paths.streamingAssetsPath = _options.assetsDir;
  eo.headless = true;
  eo.settingsFileName = "";
  std::filesystem::create_directories(_options.dataDir);
  _engine = std::make_unique<engine::Engine>(eo, std::make_unique<engine::VirtualClock>(1.0 / 60.0));
  engine::Engine& e = *_engine;
  // What playing a level needs: input, physics, the interface (taps on it are not taps on
  // the playfield). Drawing, and the fonts it needs, only when asked; no sound, no downloads.
  ModuleOptions modules;
  modules.webRequests = false;
  modules.audio = _options.sound;
  modules.text = _options.render;
  modules.render = _options.render;
  modules.renderer.mode = engine::Renderer::Mode::Offscreen;
  modules.renderer.width = _options.width;
  modules.renderer.height = _options.height;
  modules.renderer.msaaSamples = 4;
  const InstalledModules installed = installModules(e, modules);
  _input = installed.input;
  _physics = installed.physics;
  _renderer = installed.renderer;
  for (const auto& dir : _options.templateDirs) e.templates().addFolder(dir);
  if (!_options.assetsDir.empty()) e.templates().addFolder(_options.assetsDir + "/templates");
  e.scenes().addFolder(_options.levelsDir);
  if (_options.interfaceScene) e.scenes().addFolder(_options.assetsDir + "/scenes");
}

// The engine goes first: its world and systems still use the interface input and the
// particle registry while they shut down.
LevelSession::~LevelSession() { _engine.reset(); }

bool LevelSession::load(const std::string& levelName) {
  engine::Engine& e = *_engine;
  Game_Manager* gm = Game_Manager::Instance();
  if (!gm || !gm->StorageManager) {
    engine::log::error("LevelSession : \nno game manager");
    return false;
  }
  gm->StorageManager->SaveData_NewUser("Level Runner");
  // A level is played in a started game, with the interface loaded before it.
  gm->_gameStarted = true;
  e.scenes().setBuildList({levelName, kInterfaceScene});
  LevelRandom::setSeed(_options.seed);
  // A press the previous level's taps left held must not act in this one.
  _input->cancelPointerPresses();
  if (_interfaceLoaded) {
    // Started over in the same session: the panels the last run left open go, as the
    // loading panel's replay would have closed them.
    ControllersClass& panels = gm->Controllers;
    if (auto* p = panels._Winning_Panel_Controller.get()) p->closeNow();
    if (auto* p = panels._GameOver_Panel_Controller.get()) p->closeNow();
    if (auto* p = panels.PausePanel.get()) p->closeNow();
    if (auto* p = panels._Lives_Dialog_Controller.get()) p->closeNow();
    if (auto* p = panels.LivesPanel.get()) p->lostLives_inCurrentLevel = 0;
  } else if (_options.interfaceScene) {
    if (gm->LocalizationManager && !_options.language.empty()) {
      try {
        gm->LocalizationManager->PrepareLangsDictionary();
        gm->LocalizationManager->SetMasterLanguage(_options.language);
      } catch (const std::exception& ex) {
        engine::log::error("LevelSession : \nthe texts cannot be read: {}", ex.what());
      }
    }
    if (!e.scenes().loadScene(kInterfaceScene, engine::LoadSceneMode::Additive)) return false;
    _interfaceLoaded = true;
  }
  const int before = engine::log::errorCount();
  const bool ok = e.scenes().loadScene(levelName);
  _loadErrors = engine::log::errorCount() - before;
  _frame = 0;
  _taps->setTaps({});  // taps are frames of one load: the previous level's must not play here
  if (ok)
    if (GameCanvas_Controller* canvas = gm->Controllers.GameCanvas.get()) canvas->ShowDisplays();
  return ok;
}

void LevelSession::setTaps(std::vector<LevelTap> taps) { _taps->setTaps(std::move(taps)); }

void LevelSession::step() {
  // Injected input is applied at the start of the next frame, so inject one frame ahead.
  _taps->inject(_frame + 1, *_input, _engine->world());
  _engine->runFrame();
  ++_frame;
}

void LevelSession::run(int frames) {
  for (int i = 0; i < frames; ++i) step();
}

engine::Vec2 LevelSession::tapPoint(const LevelTap& tap) const {
  return _taps->tapPoint(tap, _engine->world());
}

Level_Controller* LevelSession::controller() const { return Level_Controller::Instance(); }

bool LevelSession::won() const {
  Game_Manager* gm = Game_Manager::existing();
  const Winning_Panel_Controller* panel = gm ? gm->Controllers._Winning_Panel_Controller.get() : nullptr;
  return panel && panel->shown();
}

std::string LevelSession::activeBowlName() const {
  Level_Controller* level = controller();
  if (!level || !level->Active_Bowl_GameObject) return "";
  for (engine::SceneObject* o = level->Active_Bowl_GameObject.get(); o; o = o->parent())
    if (o->parent() && o->parent()->name() == "Bowls") return o->name();
  return "";
}
