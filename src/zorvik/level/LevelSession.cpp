#include "zorvik/level/LevelSession.h"

#include <filesystem>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "zorvik/core/GameSetup.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/End_Point.h"
#include "zorvik/level/LevelComponents.h"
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
  engine::registerPhysicsComponents(e.registry());
  engine::registerRenderComponents(e.registry());
  engine::registerAnimComponents(e.registry());
  engine::registerAudioComponents(e.registry());
  registerLevelComponents(e.registry());
  _input = &e.addSystem(std::make_unique<engine::Input>(e));
  _physics = &e.addSystem(std::make_unique<engine::PhysicsWorld>(e));
  // Animated props (crushers, locks) play as in the game.
  e.addSystem(std::make_unique<engine::AnimationLibrary>(e));
  // Concave bowl colliders take the shape the object shows.
  _physics->setMeshResolver([](engine::SceneObject& o) {
    auto* filter = o.getComponent<engine::MeshFilter>();
    return filter ? filter->sharedMesh() : engine::SharedMesh();
  });
  if (_options.render) {
    engine::Renderer::Options ro;
    ro.mode = engine::Renderer::Mode::Offscreen;
    ro.width = _options.width;
    ro.height = _options.height;
    ro.msaaSamples = 4;
    _renderer = &e.addSystem(std::make_unique<engine::Renderer>(e, ro));
  }
  installGame(e);
  for (const auto& dir : _options.templateDirs) e.templates().addFolder(dir);
  if (!_options.assetsDir.empty()) e.templates().addFolder(_options.assetsDir + "/templates");
  e.scenes().addFolder(_options.levelsDir);
}

LevelSession::~LevelSession() = default;

bool LevelSession::load(const std::string& levelName) {
  engine::Engine& e = *_engine;
  Game_Manager* gm = Game_Manager::Instance();
  if (!gm || !gm->StorageManager) {
    engine::log::error("LevelSession : \nno game manager");
    return false;
  }
  gm->StorageManager->SaveData_NewUser("Level Runner");
  e.scenes().setBuildList({levelName});
  const int before = engine::log::errorCount();
  const bool ok = e.scenes().loadScene(levelName);
  _loadErrors = engine::log::errorCount() - before;
  _frame = 0;
  return ok;
}

void LevelSession::setTaps(std::vector<LevelTap> taps) { _taps = std::move(taps); }

void LevelSession::step() {
  // Injected input is applied at the start of the next frame, so inject one frame ahead.
  for (const LevelTap& t : _taps) {
    if (t.down == _frame + 1) _input->injectPointerDown(kTapPoint);
    if (t.up == _frame + 1) _input->injectPointerUp(kTapPoint);
  }
  _engine->runFrame();
  ++_frame;
}

void LevelSession::run(int frames) {
  for (int i = 0; i < frames; ++i) step();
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
