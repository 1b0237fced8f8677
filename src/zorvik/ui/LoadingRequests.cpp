/*
 * Sends each request to the registered loading panel, or to loadDirectly() when there is no game
 * manager or no panel. The panel is looked up anew for each request, so one that registers later
 * is picked up.
 */
#include "zorvik/ui/LoadingRequests.h"

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Loading_Panel_Controller.h"

// `what` only names the skipped panel call in the warning. Without a game manager there is no
// world to ask for the scene manager, and the request ends in a logged error.
void LoadingRequests::loadDirectly(const std::string& scene, const char* what) {
  engine::log::warn("LoadingRequests : \nno loading panel for {}; \"{}\" is loaded directly", what, scene);
  Game_Manager* gm = Game_Manager::existing();
  auto* scenes = gm ? gm->world().service<engine::SceneManager>() : nullptr;
  if (!scenes || !scenes->loadScene(scene))
    engine::log::error("LoadingRequests : \ncould not load \"{}\"", scene);
}

// Without a panel, level 7 becomes the scene "Level_7".
void LoadingRequests::playLevel(int level) {
  Game_Manager* gm = Game_Manager::existing();
  if (Loading_Panel_Controller* lp = gm ? gm->Controllers.LoadingPanel.get() : nullptr)
    lp->ActivatePlayRequest(level);
  else
    loadDirectly("Level_" + std::to_string(level), "ActivatePlayRequest");
}

void LoadingRequests::loadScene(const std::string& scene) {
  Game_Manager* gm = Game_Manager::existing();
  if (Loading_Panel_Controller* lp = gm ? gm->Controllers.LoadingPanel.get() : nullptr)
    lp->Activate(scene, false);
  else
    loadDirectly(scene, "Activate");
}

void LoadingRequests::createNewUser(const std::string& destination, const std::string& playerName) {
  Game_Manager* gm = Game_Manager::existing();
  if (Loading_Panel_Controller* lp = gm ? gm->Controllers.LoadingPanel.get() : nullptr) {
    lp->Activate_CreateNewUser(destination, playerName);
    return;
  }
  // The record is saved ahead of the scene load. Without a storage manager the map is loaded all
  // the same.
  if (gm && gm->StorageManager) gm->StorageManager->SaveData_NewUser(playerName);
  loadDirectly("World_Map", "Activate_CreateNewUser");
}
