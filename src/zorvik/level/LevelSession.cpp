#include "zorvik/level/LevelSession.h"

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/InstallModules.h"
#include "zorvik/level/End_Point.h"
#include "zorvik/level/LevelRandom.h"
#include "zorvik/level/Level_Controller.h"

namespace {
const engine::Vec2 kTapPoint{270, 600};  // on the playfield, below the top bar
}

LevelSession::LevelSession(Options options) : _options(std::move(options)) {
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
  modules.audio = false;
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
  e.scenes().setBuildList({levelName});
  LevelRandom::setSeed(_options.seed);
  // A press the previous level's taps left held must not act in this one.
  _input->cancelPointerPresses();
  const int before = engine::log::errorCount();
  const bool ok = e.scenes().loadScene(levelName);
  _loadErrors = engine::log::errorCount() - before;
  _frame = 0;
  _taps.clear();  // taps are frames of one load: the previous level's must not play here
  return ok;
}

void LevelSession::setTaps(std::vector<LevelTap> taps) { _taps = std::move(taps); }

void LevelSession::step() {
  // Injected input is applied at the start of the next frame, so inject one frame ahead.
  for (const LevelTap& t : _taps) {
    if (t.down == _frame + 1) _input->injectPointerDown(tapPoint(t));
    if (t.up == _frame + 1) _input->injectPointerUp(tapPoint(t));
  }
  _engine->runFrame();
  ++_frame;
}

void LevelSession::run(int frames) {
  for (int i = 0; i < frames; ++i) step();
}

engine::Vec2 LevelSession::tapPoint(const LevelTap& tap) const {
  if (tap.target.empty()) return kTapPoint;
  engine::World& world = _engine->world();
  engine::SceneObject* target = world.findByPath(tap.target);
  engine::Camera* camera = engine::Camera::main(world);
  if (!target || !camera) {
    engine::log::error("LevelSession : \nno {} to tap at \"{}\"", target ? "camera" : "object", tap.target);
    return kTapPoint;
  }
  const engine::Vec3 p = camera->worldToScreenPoint(target->transform().position());
  return {p.x, p.y};
}

Level_Controller* LevelSession::controller() const { return Level_Controller::Instance(); }

bool LevelSession::won() const {
  for (engine::SceneObject* root : _engine->world().roots())
    if (auto* end = root->getComponentInChildren<End_Point>(true); end && end->reachedCount() > 0)
      return true;
  return false;
}

std::string LevelSession::activeBowlName() const {
  Level_Controller* level = controller();
  if (!level || !level->Active_Bowl_GameObject) return "";
  for (engine::SceneObject* o = level->Active_Bowl_GameObject.get(); o; o = o->parent())
    if (o->parent() && o->parent()->name() == "Bowls") return o->name();
  return "";
}
