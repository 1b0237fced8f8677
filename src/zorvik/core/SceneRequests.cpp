/*
 * Routes requests for the map or a level to the loading panel when one is registered, and
 * otherwise to load, which hides the displays and changes the scene after a short delay. Level
 * requests also depend on the remaining lives: with none left, playLevel turns to the lives dialog
 * instead of loading.
 */
#include "zorvik/core/SceneRequests.h"

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/economy/LivesPanel_Controller.h"
#include "zorvik/economy/Lives_Dialog_Controller.h"
#include "zorvik/level/GameCanvas_Controller.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/Level_Controller.h"

namespace {

// Takes the scene name by value and the manager by handle, because both are used after the wait,
// when the caller's string or the manager may be gone.
engine::Routine loadLater(engine::ComponentHandle<Game_Manager> manager, std::string scene) {
  co_await engine::WaitRealSeconds{SceneRequests::kLoadDelaySeconds};
  Game_Manager* m = manager.get();
  if (!m) co_return;
  auto* scenes = m->world().service<engine::SceneManager>();
  // A missing scene manager and a refused load end the same way: the error is logged and
  // ShowDisplays is not called.
  if (!scenes || !scenes->loadScene(scene)) {
    engine::log::error("SceneRequests : \n\"{}\" cannot be loaded", scene);
    co_return;
  }
  if (GameCanvas_Controller* canvas = m->Controllers.GameCanvas.get()) canvas->ShowDisplays();
}

}  // namespace

std::string SceneRequests::sceneFor(int levelNumber) {
  return std::string(level_names::kScenePrefix) + std::to_string(levelNumber);
}

void SceneRequests::load(Game_Manager& manager, const std::string& scene, bool level) {
  engine::log::warn("SceneRequests : \nthe loading panel is not registered; \"{}\" is loaded directly",
                    scene);
  // A direct level load starts the count of lost lives from 0, while a trip to the map leaves it
  // alone.
  if (level)
    if (LivesPanel_Controller* lives = manager.Controllers.LivesPanel.get())
      lives->lostLives_inCurrentLevel = 0;
  if (GameCanvas_Controller* canvas = manager.Controllers.GameCanvas.get()) canvas->HideDisplays();
  manager.startRoutine(loadLater(engine::ComponentHandle<Game_Manager>(&manager), scene));
}

void SceneRequests::goHome(Game_Manager& manager, bool adWatched) {
  if (Loading_Panel_Controller* loading = manager.Controllers.LoadingPanel.get())
    loading->Activate(kWorldMap, adWatched);
  else
    load(manager, kWorldMap, false);
}

void SceneRequests::reloadCurrentLevel(Game_Manager& manager) {
  Level_Controller* level = Level_Controller::Instance();
  if (!level || level->ActiveLevelNumber <= 0) {
    engine::log::warn("SceneRequests : \nno level is running; nothing to reload");
    return;
  }
  // Two cases fall through to playLevel: no lives left, which it hands to the lives dialog, and no
  // loading panel, where it loads the level's scene directly.
  if (Level_Controller::Remaining_Lives() > 0)
    if (Loading_Panel_Controller* loading = manager.Controllers.LoadingPanel.get()) {
      loading->ReloadCurrentLevel();
      return;
    }
  playLevel(manager, level->ActiveLevelNumber);
}

void SceneRequests::playLevel(Game_Manager& manager, int levelNumber) {
  // Checked before the panel is looked up: with 0 lives, a request for level 7 becomes
  // ActivateThenLoadLevel(7) and nothing is loaded here.
  if (Level_Controller::Remaining_Lives() <= 0) {
    if (Lives_Dialog_Controller* dialog = manager.Controllers._Lives_Dialog_Controller.get())
      dialog->ActivateThenLoadLevel(levelNumber);
    else
      engine::log::warn("SceneRequests : \nno lives left and no lives dialog; level {} stays closed",
                        levelNumber);
    return;
  }
  if (Loading_Panel_Controller* loading = manager.Controllers.LoadingPanel.get())
    loading->ActivatePlayRequest(levelNumber);
  else
    load(manager, sceneFor(levelNumber), true);
}
