/*
 * Keeps a handle to the first controller that awakes and has the game manager turn off landscape
 * rotation at start.
 */
#include "zorvik/map/World_Map_Controller.h"

#include "engine/object/Handle.h"
#include "zorvik/core/Game_Manager.h"

namespace {
engine::ComponentHandle<World_Map_Controller> s_instance;
}

World_Map_Controller* World_Map_Controller::Instance() { return s_instance.get(); }

void World_Map_Controller::awake() {
  if (!s_instance) s_instance = this;
}

void World_Map_Controller::onDestroy() {
  // A duplicate being destroyed must not clear the first one's handle.
  if (s_instance.get() == this) s_instance.reset();
}

void World_Map_Controller::start() {
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Disable_Screen_LandScapeRotation();
}
